// Dialogs from the test resource script: the template as read, the layout in
// dialog units, the first focus, the keys and clicks that end a modal dialog,
// a modeless status window that refuses to close, the item calls, and the
// templates that must fail without leaving anything on the screen.
#include "dialog_fixture.h"
#include "dialog_test_ids.h"
#include "host/host.h"
#include "kernel/resources.h"
#include "user/dialog/dialog_template.h"

#include <cstring>
#include <functional>

using namespace dialogtest;

namespace {

using Init = std::function<BOOL(HWND)>;
Init onInit;
std::vector<std::string> commands;
bool swallowClose = false;

INT_PTR CALLBACK TestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return onInit ? onInit(dialog) : FALSE;
    case WM_CLOSE:
        return swallowClose;
    case WM_COMMAND:
        commands.push_back(std::to_string(LOWORD(wParam)));
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDC_ONE ||
            LOWORD(wParam) == IDC_TWO)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

class Dialogs : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        onInit = nullptr;
        commands.clear();
        swallowClose = false;
    }
    HINSTANCE instance = win16::HostInstance();
};

bool ReadTemplate(const char* name, win16::DialogTemplate* t, size_t* size = nullptr) {
    const uint8_t* data;
    size_t bytes;
    if (!win16::FindResourceBytes(win16::HostInstance(), RT_DIALOG, name, &data, &bytes))
        return false;
    if (size)
        *size = bytes;
    return win16::ParseDialogTemplate(data, bytes, t);
}

TEST_F(Dialogs, StatusTemplateReadsAsTheScriptWroteIt) {
    win16::DialogTemplate t;
    ASSERT_TRUE(ReadTemplate("status", &t));
    EXPECT_EQ(t.style,
              DWORD(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ((std::vector<int>{t.x, t.y, t.cx, t.cy}), (std::vector<int>{17, 27, 200, 57}));
    EXPECT_EQ(t.caption, "Installation");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.faceName, "Helv");
    ASSERT_EQ(t.items.size(), 8u);
    EXPECT_EQ(t.items[4].text.text, "Gr\xF6\xDF"
                                    "e:")
        << "UTF-16 comes back as code page 1252";
    EXPECT_EQ(t.items[5].id, IDC_BYTES);
    const win16::DialogItem& gauge = t.items[6];
    EXPECT_STRCASEEQ(gauge.cls.text.c_str(), "StatusBar");
    EXPECT_EQ(gauge.style, DWORD(WS_CHILD | WS_VISIBLE | 0x0004));
    EXPECT_EQ((std::vector<int>{gauge.x, gauge.y, gauge.cx, gauge.cy}),
              (std::vector<int>{3, 40, 194, 12}));
    const win16::DialogItem& icon = t.items[7];
    EXPECT_EQ(icon.cls.text, "STATIC") << "ordinal 0x0082";
    EXPECT_STRCASEEQ(icon.text.text.c_str(), "icon1");
    EXPECT_EQ(icon.id, 0xFFFF);
    EXPECT_EQ(icon.style & 0x1F, DWORD(SS_ICON));
}

TEST_F(Dialogs, TruncatedTemplatesAreRefused) {
    const uint8_t* data;
    size_t size;
    ASSERT_TRUE(win16::FindResourceBytes(instance, RT_DIALOG, "CONFIG", &data, &size));
    win16::DialogTemplate t;
    // Up to three bytes at the end may be padding; anything shorter cuts into the last item.
    for (size_t cut = 0; cut + 4 <= size; ++cut)
        EXPECT_FALSE(win16::ParseDialogTemplate(data, cut, &t)) << cut << " of " << size;
    EXPECT_TRUE(win16::ParseDialogTemplate(data, size, &t));
}

TEST_F(Dialogs, LayoutFollowsTheBaseUnitsOfTheTemplateFont) {
    HWND dialog = CreateDialog(instance, "config", nullptr, TestProc);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(IsWindowVisible(dialog)) << "CONFIG has no WS_VISIBLE";
    // The base units as the font gives them: the 52 letters' average width
    // (rounded) and the character height.
    HFONT font = HFONT(SendMessage(dialog, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE letters;
    GetTextExtentPoint(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    int bx = (letters.cx / 26 + 1) / 2, by = tm.tmHeight;
    ASSERT_GT(bx, 3);
    ASSERT_GT(by, 8);

    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, MulDiv(140, bx, 4));
    EXPECT_EQ(client.bottom, MulDiv(91, by, 8));
    struct Case {
        const char* what;
        HWND control;
        int x, y, cx, cy; // dialog units
    } cases[] = {
        {"OK", GetDlgItem(dialog, IDOK), 50, 70, 40, 14},
    };
    for (const Case& c : cases) {
        RECT r;
        GetWindowRect(c.control, &r);
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        EXPECT_EQ(r.left - origin.x, MulDiv(c.x, bx, 4)) << c.what;
        EXPECT_EQ(r.top - origin.y, MulDiv(c.y, by, 8)) << c.what;
        EXPECT_EQ(r.right - r.left, MulDiv(c.cx, bx, 4)) << c.what;
        EXPECT_EQ(r.bottom - r.top, MulDiv(c.cy, by, 8)) << c.what;
    }
    // The frame reaches out past the left edge; the icon takes its picture's size.
    int frames = 0, icons = 0;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        DWORD kind = DWORD(GetWindowLong(c, GWL_STYLE)) & 0x1F;
        char cls[16];
        GetClassName(c, cls, sizeof cls);
        if (std::strcmp(cls, "STATIC") != 0)
            continue;
        RECT r;
        GetWindowRect(c, &r);
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        if (kind == SS_BLACKFRAME) {
            ++frames;
            EXPECT_EQ(r.left - origin.x, MulDiv(-6, bx, 4));
        } else if (kind == SS_ICON) {
            ++icons;
            EXPECT_EQ(r.right - r.left, 32);
            EXPECT_EQ(r.bottom - r.top, 32);
            EXPECT_TRUE(SendMessage(c, STM_GETICON, 0, 0));
        }
    }
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(HIWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)), DC_HASDEFID);
    EXPECT_EQ(LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)), IDOK);
    DestroyWindow(dialog);
}

// How a modal dialog ends: the keys and the mouse against the result.
TEST_F(Dialogs, ModalDialogEndsWithTheResultOfTheKeyOrClick) {
    struct Case {
        const char* dialog;
        std::function<BOOL(HWND)> init; // besides the input below
        std::vector<std::string> keys;
        bool clickOk;
        int result;
    } cases[] = {
        {"CONFIG", nullptr, {"RETURN"}, false, IDOK},
        {"CONFIG", nullptr, {"ESCAPE"}, false, IDCANCEL},
        {"CONFIG", nullptr, {"alt+F4"}, false, IDCANCEL},
        {"CONFIG", nullptr, {"SPACE"}, false, IDOK},
        {"CONFIG", nullptr, {}, true, IDOK},
        // The focused push button answers Enter, Tab moves on, Shift+Tab wraps back.
        {"KEYS", nullptr, {"RETURN"}, false, IDC_ONE},
        {"KEYS", nullptr, {"TAB", "RETURN"}, false, IDC_TWO},
        {"KEYS", nullptr, {"TAB", "TAB", "RETURN"}, false, IDCANCEL},
        {"KEYS", nullptr, {"shift+TAB", "RETURN"}, false, IDCANCEL},
        {"KEYS", nullptr, {"TAB", "SPACE"}, false, IDC_TWO},
        // A focus the procedure set itself stays, unless it returns TRUE.
        {"KEYS",
         [](HWND d) {
             SetFocus(GetDlgItem(d, IDCANCEL));
             return BOOL(FALSE);
         },
         {"RETURN"},
         false,
         IDCANCEL},
        {"KEYS",
         [](HWND d) {
             SetFocus(GetDlgItem(d, IDCANCEL));
             return BOOL(TRUE);
         },
         {"RETURN"},
         false,
         IDC_ONE},
        // Without a control that takes the focus the dialog itself has it, and
        // Enter is IDOK as there is no default button.
        {"NOBUTTONS", nullptr, {"RETURN"}, false, IDOK},
        {"NOBUTTONS", nullptr, {"ESCAPE"}, false, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + (c.keys.empty() ? "click" : c.keys[0]));
        HWND seen = nullptr;
        onInit = [&](HWND dialog) {
            seen = dialog;
            BOOL r = c.init ? c.init(dialog) : FALSE;
            RunFromLoop([&, dialog] {
                EXPECT_TRUE(IsWindowVisible(dialog));
                EXPECT_EQ(GetActiveWindow(), dialog);
                if (c.clickOk) {
                    RECT ok;
                    GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
                    ClickAt((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
                }
                PressKeys(c.keys);
            });
            return r;
        };
        EXPECT_EQ(DialogBox(instance, c.dialog, nullptr, TestProc), c.result);
        EXPECT_FALSE(IsWindow(seen)) << "DialogBox destroys its dialog";
    }
}

TEST_F(Dialogs, DefaultFrameFollowsTheFocusAmongPushButtons) {
    HWND dialog = CreateDialog(instance, "KEYS", nullptr, TestProc);
    ASSERT_TRUE(dialog);
    auto kinds = [dialog] {
        std::vector<DWORD> k;
        for (int id : {IDC_ONE, IDC_TWO, IDCANCEL})
            k.push_back(DWORD(GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE)) & 0x0F);
        return k;
    };
    const DWORD D = BS_DEFPUSHBUTTON, P = BS_PUSHBUTTON;
    EXPECT_EQ(kinds(), (std::vector<DWORD>{D, P, P})) << "the first focus is on Eins";
    struct Case {
        HWND focus;
        std::vector<DWORD> kinds;
    } cases[] = {
        {GetDlgItem(dialog, IDCANCEL), {P, P, D}},
        // Away from the buttons the template's default button has it again.
        {dialog, {P, D, P}},
        {GetDlgItem(dialog, IDC_ONE), {D, P, P}},
    };
    for (const Case& c : cases) {
        SetFocus(c.focus);
        EXPECT_EQ(kinds(), c.kinds);
    }
    EXPECT_EQ(LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)), IDC_TWO) << "the default id stays";
    DestroyWindow(dialog);
}

TEST_F(Dialogs, OwnerIsDisabledWhileTheModalDialogRuns) {
    HWND owner = CreateWindow("STATIC", "Eigner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                              nullptr, instance, nullptr);
    ASSERT_TRUE(owner);
    bool enabledDuring = true;
    onInit = [&](HWND dialog) {
        RunFromLoop([&, dialog] {
            enabledDuring = IsWindowEnabled(owner);
            EndDialog(dialog, 42);
        });
        return FALSE;
    };
    EXPECT_EQ(DialogBox(instance, "CONFIG", owner, TestProc), 42);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner is active again";
    DestroyWindow(owner);
}

TEST_F(Dialogs, DialogEndedDuringInitIsNeverShown) {
    onInit = [](HWND dialog) {
        EndDialog(dialog, 5);
        return FALSE;
    };
    EXPECT_EQ(DialogBox(instance, "KEYS", nullptr, TestProc), 5);
    for (HWND w : TopLevelWindows())
        EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(Dialogs, QuitEndsTheModalLoopAndStaysForTheCaller) {
    onInit = [](HWND) {
        PostQuitMessage(7);
        return FALSE;
    };
    DialogBox(instance, "CONFIG", nullptr, TestProc);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(Dialogs, StatusWindowThatSwallowsCloseStaysOpenOnAltF4) {
    WNDCLASS c{};
    c.lpfnWndProc = DefWindowProc;
    c.hInstance = instance;
    c.lpszClassName = "StatusBar";
    RegisterClass(&c);
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowed" : "default");
        swallowClose = swallow;
        commands.clear();
        HWND status = CreateDialog(instance, "STATUS", nullptr, TestProc);
        ASSERT_TRUE(status);
        EXPECT_TRUE(IsWindowVisible(status)) << "WS_VISIBLE in the template";
        EXPECT_EQ(GetFocus(), status) << "no control takes the focus";
        HWND gauge = GetDlgItem(status, IDC_GAUGE);
        ASSERT_TRUE(gauge);
        EXPECT_EQ(DWORD(GetWindowLong(gauge, GWL_STYLE)) & 0x0004, 0x0004u);
        PressKeys({"alt+F4"});
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        EXPECT_TRUE(IsWindow(status));
        // Without a procedure of its own for WM_CLOSE the dialog hears Cancel.
        EXPECT_EQ(commands, swallow ? std::vector<std::string>{}
                                    : std::vector<std::string>{std::to_string(IDCANCEL)});
        DestroyWindow(status);
    }
}

TEST_F(Dialogs, ItemTextsGoInAndComeOutCutToTheBuffer) {
    HWND dialog = CreateDialog(instance, "CONFIG", nullptr, TestProc);
    ASSERT_TRUE(dialog);
    std::string longText(600, 'x');
    SetDlgItemText(dialog, IDOK, longText.c_str());
    char buffer[16];
    EXPECT_EQ(GetDlgItemText(dialog, IDOK, buffer, 5), 4);
    EXPECT_STREQ(buffer, "xxxx");
    std::vector<char> big(1000);
    EXPECT_EQ(GetDlgItemText(dialog, IDOK, big.data(), int(big.size())), 600);
    std::memset(buffer, 'q', sizeof buffer);
    EXPECT_EQ(GetDlgItemText(dialog, IDOK, buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'q') << "a zero-sized buffer is not written";
    EXPECT_EQ(GetDlgItemText(dialog, 4711, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(SendDlgItemMessage(dialog, 4711, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(GetDlgItem(dialog, -1), GetDlgItem(dialog, 0xFFFF)) << "ids are 16-bit";
    SetWindowText(dialog, "Neuer Titel");
    GetWindowText(dialog, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Neuer Titel");
    DestroyWindow(dialog);
}

TEST_F(Dialogs, SetWindowTextRedrawsTheCaption) {
    HWND dialog = CreateDialog(instance, "KEYS", nullptr, TestProc);
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
    auto caption = [dialog] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        RECT r;
        GetWindowRect(dialog, &r);
        HDC dc = GetWindowDC(dialog);
        std::vector<COLORREF> row;
        for (int x = 0; x < r.right - r.left; ++x)
            for (int y = 6; y < 16; y += 3)
                row.push_back(GetPixel(dc, x, y));
        ReleaseDC(dialog, dc);
        return row;
    };
    std::vector<COLORREF> before = caption();
    SetWindowText(dialog, "Ein ganz anderer Titel");
    EXPECT_NE(caption(), before);
    DestroyWindow(dialog);
}

TEST_F(Dialogs, BrokenTemplatesFailWithoutLeavingAWindow) {
    struct Case {
        const char* name;
    } cases[] = {{"NOSUCH"}, {"BADCLASS"}, {"NOICON"}, {nullptr}};
    std::vector<HWND> before = TopLevelWindows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "null");
        EXPECT_EQ(DialogBox(instance, c.name, nullptr, TestProc), -1);
        EXPECT_EQ(CreateDialog(instance, c.name, nullptr, TestProc), nullptr);
        EXPECT_EQ(TopLevelWindows(), before);
    }
    HWND plain = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                              instance, nullptr);
    EndDialog(plain, 1); // not a dialog: nothing happens
    EndDialog(nullptr, 1);
    EXPECT_TRUE(IsWindowVisible(plain));
    EXPECT_FALSE(IsDialogMessage(plain, nullptr));
    DestroyWindow(plain);
}

} // namespace
