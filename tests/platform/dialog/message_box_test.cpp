// Message boxes: the buttons of each type and what Enter, Escape, Tab and
// Alt+F4 choose; the layout of a text of several paragraphs; MessageBeep on
// the headless display.
#include "dialog_fixture.h"

#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace dialogtest;

namespace {

class MessageBoxes : public DialogTest {};

std::vector<std::string> ButtonLabels(HWND box) {
    std::vector<std::pair<int, std::string>> found;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16], text[32];
        GetClassName(c, cls, sizeof cls);
        if (std::strcmp(cls, "BUTTON") != 0)
            continue;
        GetWindowText(c, text, sizeof text);
        RECT r;
        GetWindowRect(c, &r);
        found.push_back({r.left, text});
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> labels;
    for (auto& f : found)
        labels.push_back(f.second);
    return labels;
}

TEST_F(MessageBoxes, KeysChooseTheButtonsOfEachType) {
    struct Case {
        UINT type;
        std::vector<std::string> labels;
        std::vector<std::string> keys;
        int result;
    } cases[] = {
        {MB_OK, {"OK"}, {"RETURN"}, IDOK},
        {MB_OK, {"OK"}, {"ESCAPE"}, IDOK},
        {MB_OK | MB_ICONHAND, {"OK"}, {"alt+F4"}, IDOK},
        {MB_OKCANCEL, {"OK", "Abbrechen"}, {"RETURN"}, IDOK},
        {MB_OKCANCEL, {"OK", "Abbrechen"}, {"ESCAPE"}, IDCANCEL},
        {MB_OKCANCEL | MB_ICONINFORMATION, {"OK", "Abbrechen"}, {"alt+F4"}, IDCANCEL},
        {MB_OKCANCEL, {"OK", "Abbrechen"}, {"TAB", "RETURN"}, IDCANCEL},
        // Escape and Alt+F4 do nothing in a Yes/No box; Enter then says Yes.
        {MB_YESNO | MB_ICONQUESTION, {"Ja", "Nein"}, {"ESCAPE", "alt+F4", "RETURN"}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {"Ja", "Nein"}, {"RETURN"}, IDNO},
        {MB_YESNO | MB_ICONEXCLAMATION, {"Ja", "Nein"}, {"TAB", "SPACE"}, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.keys[0]);
        std::vector<std::string> labels;
        RunFromLoop([&] {
            labels = ButtonLabels(GetActiveWindow());
            PressKeys(c.keys);
        });
        EXPECT_EQ(MessageBox(nullptr, "Eine Frage?", "Titel", c.type), c.result);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(MessageBoxes, ParagraphsAreWrappedInABoxCentredOverADisabledOwner) {
    const char text[] =
        "Installation erfolgreich beendet.\n\nDer Bildschirmschoner wurde in Ihr Windows - "
        "Verzeichnis kopiert.\n\nVerwenden Sie bitte das Symbol 'Desktop' aus der Systemsteuerung, "
        "um den ScreenSaver einzurichten und zu testen.\n\nHier k\xF6nnen Sie auch auf Wunsch ein "
        "neues Hintergrundbild w\xE4hlen.";
    HWND owner = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                              nullptr, nullptr);
    RECT box{}, textRect{};
    bool ownerEnabled = true, hasIcon = false;
    int lineHeight = 0;
    char caption[64] = "";
    std::string shown;
    RunFromLoop([&] {
        HWND b = GetActiveWindow();
        GetWindowRect(b, &box);
        GetWindowText(b, caption, sizeof caption);
        ownerEnabled = IsWindowEnabled(owner);
        for (HWND c = GetWindow(b, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            DWORD style = DWORD(GetWindowLong(c, GWL_STYLE));
            char cls[16];
            GetClassName(c, cls, sizeof cls);
            if (std::strcmp(cls, "STATIC") != 0)
                continue;
            if ((style & 0x1F) == SS_ICON) {
                hasIcon = SendMessage(c, STM_GETICON, 0, 0) != 0;
                continue;
            }
            GetWindowRect(c, &textRect);
            char buffer[600];
            GetWindowText(c, buffer, sizeof buffer);
            shown = buffer;
            HDC dc = GetDC(c);
            HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessage(c, WM_GETFONT, 0, 0)));
            TEXTMETRIC tm;
            GetTextMetrics(dc, &tm);
            lineHeight = tm.tmHeight;
            SelectObject(dc, old);
            ReleaseDC(c, dc);
        }
        PressKeys({"RETURN"});
    });
    EXPECT_EQ(MessageBox(owner, text, "Installation", MB_ICONINFORMATION | MB_OK), IDOK);
    EXPECT_STREQ(caption, "Installation");
    EXPECT_EQ(shown, text) << "the text is shown as given";
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(hasIcon);
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_LE(std::abs(box.left + box.right - screenW), 1) << "centred across";
    EXPECT_LE(std::abs(box.top + box.bottom - screenH), 1) << "centred down";
    EXPECT_LE(textRect.right - textRect.left, screenW * 5 / 8);
    ASSERT_GT(lineHeight, 0);
    // Four paragraphs and three blank lines, and the long paragraph wraps.
    EXPECT_GE((textRect.bottom - textRect.top) / lineHeight, 8);
    DestroyWindow(owner);
}

TEST_F(MessageBoxes, TextTooBigForTheScreenLeavesTheBoxOnIt) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"many lines",
         [] {
             std::string t;
             for (int i = 0; i < 4000; ++i)
                 t += "Zeile\n"; // more lines than a 16-bit height holds
             return t;
         }()},
        {"one long word", std::string(3000, 'W')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT box{};
        RunFromLoop([&] {
            GetWindowRect(GetActiveWindow(), &box);
            PressKeys({"RETURN"});
        });
        EXPECT_EQ(MessageBox(nullptr, c.text.c_str(), "Lang", MB_OK | MB_ICONHAND), IDOK);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_LE(box.bottom, GetSystemMetrics(SM_CYSCREEN));
    }
}

TEST_F(MessageBoxes, NoCaptionGivesTheGermanErrorTitle) {
    char caption[32] = "";
    RunFromLoop([&] {
        GetWindowText(GetActiveWindow(), caption, sizeof caption);
        PressKeys({"RETURN"});
    });
    EXPECT_EQ(MessageBox(nullptr, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_STREQ(caption, "Fehler");
}

// Headless, a beep is silent, and neither it nor the start-up loads SDL.
TEST(MessageBeep, HeadlessLoadsNoSdl) {
    for (UINT type : {UINT(MB_OK), UINT(MB_ICONHAND), UINT(MB_ICONQUESTION), UINT(0xFFFF)})
        MessageBeep(type);
    bool sdl = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (std::strstr(info->dlpi_name, "libSDL2"))
                *static_cast<bool*>(found) = true;
            return 0;
        },
        &sdl);
    EXPECT_FALSE(sdl);
}

} // namespace
