// Drawing into windows: clipping between overlapping windows, repaints of
// what a window leaves uncovered, the desktop and the class background.
#include "user_fixture.h"

#include "gdi/surface.h"

#include <algorithm>
#include <functional>

using namespace usertest;

namespace {

win16::Rgb At(int x, int y) {
    return win16::TheScreen().ColorAt(x, y);
}
const win16::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kDesktop{160, 160, 164};

void FillClient(HWND w, COLORREF color) {
    HDC dc = GetDC(w);
    HBRUSH brush = CreateSolidBrush(color);
    RECT r;
    GetClientRect(w, &r);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(w, dc);
}

class PaintTest : public UserTest {};

TEST_F(PaintTest, WindowsInFrontAreNeverPaintedOver) {
    HWND back = MakeWindow("Back", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND front = MakeWindow("Front", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
    Pump();
    FillClient(front, RGB(0, 0, 255));
    FillClient(back, RGB(255, 0, 0));
    struct Case {
        int x, y;
        win16::Rgb color;
    } cases[] = {{10, 10, kRed},  {49, 99, kRed},    {50, 50, kBlue},
                 {99, 99, kBlue}, {149, 149, kBlue}, {99, 10, kRed}};
    for (const Case& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.color) << c.x << "," << c.y;
    (void)back;
}

TEST_F(PaintTest, UncoveredWindowsAndDesktopRepaintWhatIsLeft) {
    HWND back = MakeWindow("Back", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                           LoggingClass(0, HBRUSH(COLOR_WINDOWFRAME + 1)));
    HWND front = MakeWindow("Front", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, nullptr,
                            LoggingClass(0, HBRUSH(COLOR_WINDOWFRAME + 1)));
    Pump();
    FillClient(front, RGB(0, 0, 255));
    Log().clear();
    DestroyWindow(front);
    Pump();
    EXPECT_EQ(
        Only(Log(), {"WM_DESTROY", "WM_PAINT", "WM_ERASEBKGND"}),
        (std::vector<std::string>{"Front:WM_DESTROY", "Back:WM_PAINT", "Back:WM_ERASEBKGND"}));
    EXPECT_EQ(At(75, 75), (win16::Rgb{0, 0, 0})) << "the back window's black brush";
    EXPECT_EQ(At(120, 120), kDesktop) << "the desktop where no window is left";
    MoveWindow(back, 200, 0, 100, 100, TRUE);
    Pump();
    EXPECT_EQ(At(10, 10), kDesktop);
    EXPECT_EQ(At(210, 10), (win16::Rgb{0, 0, 0}));
}

TEST_F(PaintTest, ClipChildrenKeepsParentDrawingOffItsChildren) {
    for (DWORD clip : {DWORD(0), DWORD(WS_CLIPCHILDREN)}) {
        HWND parent = MakeWindow("P", WS_POPUP | WS_VISIBLE | clip, 0, 0, 100, 100);
        HWND child = MakeWindow("C", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent);
        Pump();
        FillClient(child, RGB(0, 0, 255));
        FillClient(parent, RGB(255, 0, 0));
        EXPECT_EQ(At(15, 15), clip ? kBlue : kRed);
        EXPECT_EQ(At(50, 50), kRed);
        DestroyWindow(parent);
    }
}

TEST_F(PaintTest, OwnContextKeepsItsStateAndFollowsTheWindow) {
    HWND w = MakeWindow("W", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, LoggingClass(CS_OWNDC));
    Pump();
    HDC a = GetDC(w);
    SetTextColor(a, RGB(1, 2, 3));
    ReleaseDC(w, a);
    HDC b = GetDC(w);
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetTextColor(b), RGB(1, 2, 3));
    MoveWindow(w, 100, 100, 50, 50, TRUE);
    Pump();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{0, 0, 10, 10};
    FillRect(b, &r, red);
    DeleteObject(red);
    EXPECT_EQ(At(105, 105), kRed) << "the own context moved with its window";
}

TEST_F(PaintTest, CaptionedWindowGetsItsFrameDrawn) {
    HWND w = MakeWindow("Title", WS_POPUP | WS_VISIBLE | WS_CAPTION, 20, 20, 200, 100, nullptr,
                        LoggingClass(0, HBRUSH(COLOR_WINDOW + 1)));
    Pump();
    EXPECT_EQ(GetActiveWindow(), w);
    struct Case {
        int x, y;
        win16::Rgb color;
    } cases[] = {
        {20, 20, {0, 0, 0}},       // border
        {219, 119, {0, 0, 0}},     // border, bottom right
        {25, 25, {166, 202, 240}}, // active caption, as the nearest static colour shows it
        {25, 39, {0, 0, 0}},       // the line under the caption
        {30, 50, {255, 255, 255}}, // client area in the window colour
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.color) << c.x << "," << c.y;
}

TEST_F(PaintTest, RealizingAPaletteTellsEveryTopLevelWindow) {
    HWND a = MakeWindow("A", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    HWND b = MakeWindow("B", WS_POPUP, 0, 0, 10, 10);
    HWND child = MakeWindow("C", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, a);
    Pump();
    std::vector<std::pair<HWND, WPARAM>> told;
    SetHook([&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT*) {
        if (m == WM_PALETTECHANGED)
            told.push_back({h, wp});
        return false;
    });
    LOGPALETTE lp{0x300, 1, {{7, 99, 201, 0}}};
    HPALETTE palette = CreatePalette(&lp);
    HDC dc = GetDC(child);
    HPALETTE old = SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(RealizePalette(dc), 1u);
    SelectPalette(dc, old, FALSE);
    ReleaseDC(child, dc);
    DeleteObject(palette);
    std::sort(told.begin(), told.end());
    std::vector<std::pair<HWND, WPARAM>> expected{{a, WPARAM(child)}, {b, WPARAM(child)}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(told, expected) << "top-level windows only, visible or not, told who realized";
}

TEST_F(PaintTest, ReorderingHidingAndMovingRepaintWhatChanged) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    struct Case {
        const char* what;
        std::function<void(HWND a, HWND b)> change;
        win16::Rgb overlap, onlyA, onlyB; // at (75, 75), (25, 25), (125, 125)
    } cases[] = {
        {"nothing", [](HWND, HWND) {}, kBlue, kRed, kBlue},
        {"A to the top",
         [](HWND a, HWND) { SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, kRed,
         kRed, kBlue},
        {"B hidden", [](HWND, HWND b) { ShowWindow(b, SW_HIDE); }, kRed, kRed, kDesktop},
        {"B to the bottom",
         [](HWND, HWND b) { SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
         kRed, kRed, kBlue},
        {"B moved away", [](HWND, HWND b) { MoveWindow(b, 300, 300, 100, 100, TRUE); }, kRed, kRed,
         kDesktop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND a =
            MakeWindow("A", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, LoggingClass(0, red));
        HWND b = MakeWindow("B", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, nullptr,
                            LoggingClass(0, blue));
        Pump();
        c.change(a, b);
        Pump();
        EXPECT_EQ(At(75, 75), c.overlap);
        EXPECT_EQ(At(25, 25), c.onlyA);
        EXPECT_EQ(At(125, 125), c.onlyB);
        DestroyWindow(a);
        DestroyWindow(b);
    }
    DeleteObject(red);
    DeleteObject(blue);
}

TEST_F(PaintTest, AnOwnContextFollowsEveryChangeAroundItsWindow) {
    // One child with its own context lives through a run of changes to
    // itself, its parent and a window beside them; after each, a fill of its
    // client area must land where it is now and stay off what covers it now.
    HWND parent = MakeWindow("P", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child =
        MakeWindow("C", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, parent, LoggingClass(CS_OWNDC));
    HWND cover = MakeWindow("X", WS_POPUP, 120, 0, 50, 50);
    const POINT none{-1, -1};
    const auto noChange = [](HWND, HWND, HWND) {};
    struct Step {
        const char* what;
        std::function<void(HWND parent, HWND child, HWND cover)> change;
        POINT drawn, spared;
    } steps[] = {
        {"as created", noChange, {15, 15}, {45, 15}},
        {"parent moved",
         [](HWND p, HWND, HWND) { MoveWindow(p, 100, 0, 100, 100, TRUE); },
         {115, 15},
         {15, 15}},
        {"a window shown over part of the child",
         [](HWND, HWND, HWND x) { ShowWindow(x, SW_SHOWNA); },
         {115, 15},
         {125, 15}},
        {"that window sent to the bottom",
         [](HWND, HWND, HWND x) {
             SetWindowPos(x, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         },
         {125, 15},
         {145, 15}},
        {"child moved",
         [](HWND, HWND c, HWND) { MoveWindow(c, 50, 50, 30, 30, TRUE); },
         {155, 55},
         {115, 15}},
        {"parent given a border",
         [](HWND p, HWND, HWND) {
             SetWindowLong(p, GWL_STYLE, GetWindowLong(p, GWL_STYLE) | WS_BORDER);
         },
         {180, 80},
         {150, 50}},
        {"parent hidden", [](HWND p, HWND, HWND) { ShowWindow(p, SW_HIDE); }, none, {160, 60}},
        {"child put on the desktop",
         [](HWND, HWND c, HWND) { SetParent(c, nullptr); },
         {55, 55},
         {160, 60}},
    };
    const COLORREF colors[] = {RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 255, 0), RGB(255, 255, 0),
                               RGB(0, 255, 255), RGB(255, 0, 255), RGB(128, 0, 0), RGB(0, 128, 0)};
    static_assert(std::size(colors) >= std::size(steps));
    Pump();
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.what);
        s.change(parent, child, cover);
        Pump();
        FillClient(child, colors[i]);
        const win16::Rgb color{GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i])};
        if (s.drawn.x >= 0) {
            EXPECT_EQ(At(s.drawn.x, s.drawn.y), color);
        }
        EXPECT_NE(At(s.spared.x, s.spared.y), color);
    }
    DestroyWindow(child);
    DestroyWindow(parent);
    DestroyWindow(cover);
}

TEST_F(PaintTest, MoveWithoutRepaintLeavesTheScreenAlone) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HWND a = MakeWindow("A", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, LoggingClass(0, red));
    Pump();
    Log().clear();
    MoveWindow(a, 200, 0, 100, 100, FALSE);
    Pump();
    EXPECT_EQ(Only(Log(), {"WM_PAINT", "WM_ERASEBKGND"}), std::vector<std::string>{});
    EXPECT_EQ(At(50, 50), kRed) << "the old picture stays until someone repaints";
    DestroyWindow(a);
    DeleteObject(red);
}

} // namespace
