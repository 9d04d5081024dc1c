// The "StatusBar" control as the installer uses it. This binary runs as a
// program on the layer (its WinMain runs the tests), so the class comes
// from the library's own start-up routine, exactly as in `setup`.
#include "unarj.h"

#include <windows.h>

#include <win16/program.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host.h"
#include "temp_folder.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 20;

HWND parent;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

class Gauge : public testing::Test {
  protected:
    void SetUp() override {
        bar = CreateWindow("StatusBar", "", WS_CHILD | WS_VISIBLE, 10, 10, kWidth, kHeight, parent,
                           HMENU(2308), nullptr, nullptr);
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override { DestroyWindow(bar); }

    // Paints what is pending and reads one pixel of the control.
    COLORREF Pixel(int x, int y) {
        UpdateWindow(bar);
        HDC dc = GetDC(bar);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(bar, dc);
        return c;
    }
    COLORREF Nearest(COLORREF color) {
        HDC dc = GetDC(bar);
        COLORREF c = GetNearestColor(dc, color);
        ReleaseDC(bar, dc);
        return c;
    }
    COLORREF System(int index) { return Nearest(GetSysColor(index)); }
    COLORREF Bar() { return Nearest(RGB(0, 0, 255)); }
    COLORREF Rest() { return Nearest(RGB(255, 255, 255)); }
    // Whether some pixel of a column range (inner rows) has the colour.
    bool Shows(COLORREF color, int fromX, int toX) {
        UpdateWindow(bar);
        HDC dc = GetDC(bar);
        bool found = false;
        for (int x = fromX; x < toX && !found; ++x)
            for (int y = 2; y < kHeight - 2 && !found; ++y)
                found = GetPixel(dc, x, y) == color;
        ReleaseDC(bar, dc);
        return found;
    }

    HWND bar = nullptr;
};

TEST(StatusBarClass, IsRegisteredWhenTheLibraryIsLoaded) {
    // Calling the entry point binds the library, as `setup` does.
    EXPECT_EQ(UnarjExtract("?", 0, nullptr), UNARJ_BAD_COMMAND);
    WNDCLASS wc;
    EXPECT_TRUE(GetClassInfo(nullptr, "StatusBar", &wc));
}

TEST_F(Gauge, FillsThePartOfTheScaleWithThePercentageCentred) {
    SendMessage(bar, STATUSBAR_SETRANGE, 0, 123456);
    SendMessage(bar, STATUSBAR_SETPOS, 0, 123456 / 4);
    // Sunken frame: shadow above and left, light below and right.
    EXPECT_EQ(Pixel(0, 5), System(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(5, 0), System(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(kWidth - 1, 5), System(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(5, kHeight - 1), System(COLOR_BTNHIGHLIGHT));
    // A quarter of the inner width is the bar.
    EXPECT_EQ(Pixel(3, 3), Bar());
    EXPECT_EQ(Pixel(45, 3), Bar());
    EXPECT_EQ(Pixel(55, 3), Rest());
    EXPECT_EQ(Pixel(kWidth - 3, 3), Rest());
    // "25%" in the middle, in the bar's colour on the white part.
    EXPECT_TRUE(Shows(Bar(), 80, 120));
    EXPECT_FALSE(Shows(Bar(), 150, kWidth - 2));
}

TEST_F(Gauge, ClampsAndStartsEmpty) {
    EXPECT_EQ(Pixel(3, 3), Rest()); // no scale yet: 0 %
    SendMessage(bar, STATUSBAR_SETRANGE, 0, 10);
    SendMessage(bar, STATUSBAR_SETPOS, 0, 50); // more than the scale: full
    EXPECT_EQ(Pixel(3, 3), Bar());
    EXPECT_EQ(Pixel(kWidth - 3, kHeight - 3), Bar());
    // The text is drawn inverted on the bar.
    EXPECT_TRUE(Shows(Rest(), 80, 120));
    SendMessage(bar, STATUSBAR_SETRANGE, 0, 0); // a zero scale shows nothing filled
    EXPECT_EQ(Pixel(3, 3), Rest());
}

} // namespace

const WIN16PROGRAM win16Program = {nullptr, nullptr, nullptr, nullptr};

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "GaugeParent";
    RegisterClass(&wc);
    parent = CreateWindow("GaugeParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                          nullptr, instance, nullptr);
    return RUN_ALL_TESTS();
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<testsupport::TempFolder> root;
    if (!getenv("WIN16_ROOT")) {
        root = std::make_unique<testsupport::TempFolder>("unarj-gauge");
        setenv("WIN16_ROOT", root->Path().c_str(), 1);
    }
    setenv("WIN16_DISPLAY", "headless", 1);
    return win16::HostMain(argc, argv, win16Program, WinMain);
}
