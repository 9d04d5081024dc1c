// MessageBox: a modal dialog built in code, centred on the screen, with an
// optional system icon, the text broken at words (its own line breaks and
// blank lines kept) and a row of buttons labelled as German Windows labels
// them. Enter chooses the default button; Escape and Alt+F4 give IDCANCEL
// where there is a Cancel button, IDOK in a box with only OK, and nothing in
// a Yes/No box.
#include "dialog_manager.h"

#include <algorithm>
#include <cstring>

namespace win16 {

namespace {

struct ButtonSpec {
    WORD id;
    const char* label;
};

struct ButtonRow {
    ButtonSpec buttons[3];
    int count;
};

ButtonRow ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{{IDOK, "OK"}, {IDCANCEL, "Abbrechen"}}, 2};
    case MB_ABORTRETRYIGNORE:
        return {{{IDABORT, "Abbrechen"}, {IDRETRY, "Wiederholen"}, {IDIGNORE, "Ignorieren"}}, 3};
    case MB_YESNOCANCEL:
        return {{{IDYES, "Ja"}, {IDNO, "Nein"}, {IDCANCEL, "Abbrechen"}}, 3};
    case MB_YESNO:
        return {{{IDYES, "Ja"}, {IDNO, "Nein"}}, 2};
    case MB_RETRYCANCEL:
        return {{{IDRETRY, "Wiederholen"}, {IDCANCEL, "Abbrechen"}}, 2};
    default:
        return {{{IDOK, "OK"}}, 1};
    }
}

LPCSTR IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

// The box's type comes with WM_INITDIALOG and is kept in DWL_USER.
INT_PTR CALLBACK MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLong(box, DWL_USER, LONG(lParam));
        return FALSE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    UINT type = UINT(GetWindowLong(box, DWL_USER));
    WORD id = LOWORD(wParam);
    if (id == IDCANCEL && !GetDlgItem(box, IDCANCEL)) {
        // Escape or Close in a box without Cancel: OK-only boxes take it as
        // OK, the others ignore it.
        if ((type & MB_TYPEMASK) == MB_OK)
            EndDialog(box, IDOK);
        return TRUE;
    }
    if (GetDlgItem(box, id))
        EndDialog(box, id);
    return TRUE;
}

struct Layout {
    int margin, gap, iconSize;
    int buttonWidth, buttonHeight;
    RECT text; // the text's own size at (0, 0)
};

Layout Measure(HFONT font, const char* text, const ButtonRow& row, bool icon) {
    Layout l{};
    int bx, by;
    BaseUnits(font, &bx, &by);
    l.margin = MulDiv(8, bx, 4);
    l.gap = MulDiv(6, bx, 4);
    l.iconSize = icon ? GetSystemMetrics(SM_CXICON) : 0;
    l.buttonHeight = MulDiv(14, by, 8);
    l.buttonWidth = MulDiv(40, bx, 4);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    for (int i = 0; i < row.count; ++i) {
        SIZE s{};
        GetTextExtentPoint(dc, row.buttons[i].label, int(std::strlen(row.buttons[i].label)), &s);
        l.buttonWidth = std::max(l.buttonWidth, s.cx + 3 * bx);
    }
    // Text lines are at most five eighths of the screen wide.
    int maxWidth = GetSystemMetrics(SM_CXSCREEN) * 5 / 8;
    l.text = RECT{0, 0, SHORT(maxWidth), 0};
    DrawText(dc, text, -1, &l.text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return l;
}

HWND Build(HWND owner, const char* text, const char* caption, UINT type) {
    ButtonRow row = ButtonsOf(type);
    LPCSTR iconName = IconOf(type);
    HICON icon = iconName ? LoadIcon(nullptr, iconName) : nullptr;
    HFONT font = DialogFontCreate(8, "Helv", 0, false);
    Layout l = Measure(font, text, row, icon != nullptr);

    int textLeft = l.margin + (icon ? l.iconSize + l.margin : 0);
    // A text too big for the screen is cut to it (its 16-bit height may even
    // have wrapped round), so the box and its buttons stay on the screen.
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    int textWidth = l.text.right - l.text.left, textHeight = l.text.bottom - l.text.top;
    if (textHeight < 0)
        textHeight = screenH;
    int roomW = screenW - textLeft - 2 * l.margin;
    int roomH = screenH - GetSystemMetrics(SM_CYCAPTION) - 4 * l.margin - l.buttonHeight;
    textWidth = std::max(0, std::min(textWidth, roomW));
    textHeight = std::max(0, std::min(textHeight, roomH));
    int rowWidth = row.count * l.buttonWidth + (row.count - 1) * l.gap;
    int clientWidth = std::max(textLeft + textWidth + l.margin, rowWidth + 2 * l.margin);
    int upper = std::max(textHeight, l.iconSize);
    int clientHeight = l.margin + upper + l.margin + l.buttonHeight + l.margin;

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    RECT frame{0, 0, SHORT(clientWidth), SHORT(clientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int x = (screenW - width) / 2;
    int y = (screenH - height) / 2;
    HWND box =
        DialogWindowNew(nullptr, nullptr, style, 0, caption, Rect{x, y, x + width, y + height},
                        owner, MessageBoxProc, font, FontOwner::Dialog);
    if (!box) {
        if (font)
            DeleteObject(font);
        return nullptr;
    }
    if (icon) {
        int top = l.margin + (upper - l.iconSize) / 2;
        HWND i = DialogAddControl(box, nullptr, "STATIC", "", WS_VISIBLE | SS_ICON, 0,
                                  Rect{l.margin, top, l.margin + l.iconSize, top + l.iconSize},
                                  0xFFFF, nullptr);
        if (i)
            SendMessage(i, STM_SETICON, WPARAM(icon), 0);
    }
    int textTop = l.margin + (upper - textHeight) / 2;
    DialogAddControl(box, nullptr, "STATIC", text, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0,
                     Rect{textLeft, textTop, textLeft + textWidth, textTop + textHeight}, 0xFFFF,
                     nullptr);
    int defaultIndex = int((type & MB_DEFMASK) >> 8);
    if (defaultIndex >= row.count)
        defaultIndex = 0;
    int bx = (clientWidth - rowWidth) / 2, by = clientHeight - l.margin - l.buttonHeight;
    for (int i = 0; i < row.count; ++i) {
        DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        int left = bx + i * (l.buttonWidth + l.gap);
        if (!DialogAddControl(box, nullptr, "BUTTON", row.buttons[i].label,
                              WS_VISIBLE | WS_TABSTOP | WS_GROUP * (i == 0) | kind, 0,
                              Rect{left, by, left + l.buttonWidth, by + l.buttonHeight},
                              row.buttons[i].id, nullptr)) {
            DestroyWindow(box);
            return nullptr;
        }
    }
    if (HWND def = GetDlgItem(box, row.buttons[defaultIndex].id))
        SetFocus(def);
    return box;
}

} // namespace

} // namespace win16

using namespace win16;

int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (owner && !IsWindow(owner))
        owner = nullptr;
    // A box without a caption is titled as German Windows titles it.
    HWND box = Build(owner, text ? text : "", caption ? caption : "Fehler", type);
    if (!box)
        return 0;
    if (!DialogStart(box, LPARAM(type), DialogShow::Now))
        return 0;
    return DialogRunModal(box);
}
