// Building dialogs: the template's font and the base units it gives, the
// dialog window, its controls, WM_INITDIALOG and the first focus; and the
// API calls that make dialogs from DIALOG resources.
#include "dialog_manager.h"
#include "kernel/codepage.h"
#include "kernel/not_built.h"
#include "kernel/resources.h"
#include "user/window.h"
#include "user/window_class.h"

#include <cstdio>
#include <string>

namespace win16 {

namespace {

HFONT TemplateFont(const DialogTemplate& t) {
    if (!(t.style & DS_SETFONT) || t.pointSize <= 0)
        return nullptr;
    return DialogFontCreate(t.pointSize, t.faceName.c_str(), t.weight, t.italic);
}

} // namespace

HFONT DialogFontCreate(int points, const char* face, int weight, bool italic) {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    // Dialog fonts of this Windows are bold unless the template says otherwise.
    return CreateFont(-MulDiv(points, dpi, 72), 0, 0, 0, weight > 0 ? weight : FW_BOLD,
                      italic ? 1 : 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

void BaseUnits(HFONT font, int* x, int* y) {
    *x = 8;
    *y = 16;
    HDC dc = GetDC(nullptr);
    if (!dc)
        return;
    HGDIOBJ old = SelectObject(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    TEXTMETRIC tm{};
    if (GetTextExtentPoint(dc, letters, 52, &extent) && GetTextMetrics(dc, &tm) && extent.cx > 0) {
        *x = (extent.cx / 26 + 1) / 2;
        *y = tm.tmHeight;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

namespace {

Rect ToPixels(const DialogState& s, int x, int y, int cx, int cy) {
    int left = MulDiv(x, s.baseX, 4), top = MulDiv(y, s.baseY, 8);
    return Rect{left, top, left + MulDiv(cx, s.baseX, 4), top + MulDiv(cy, s.baseY, 8)};
}

// The first control that takes the focus, for WM_INITDIALOG's wParam.
HWND FirstTabItem(HWND dialog) {
    return DialogNextTabItem(dialog, nullptr, TabDirection::Forward);
}

bool IsPredefinedName(const std::string& name) {
    for (WORD ordinal = 0x80; PredefinedClassName(ordinal); ++ordinal)
        if (EqualNoCase1252(name, PredefinedClassName(ordinal)))
            return true;
    return false;
}

} // namespace

HWND DialogWindowNew(HINSTANCE instance, LPCSTR className, DWORD style, DWORD exStyle,
                     const char* caption, const Rect& windowRect, HWND owner, DLGPROC proc,
                     HFONT font, FontOwner fontOwner) {
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    HWND dialog = CreateWindowEx(
        exStyle, className ? className : WC_DIALOG, caption, style & ~WS_VISIBLE, windowRect.left,
        windowRect.top, windowRect.Width(), windowRect.Height(), owner, nullptr, instance, nullptr);
    if (!dialog)
        return nullptr;
    DialogState* state = DialogStateNew(dialog);
    if (!state) {
        DestroyWindow(dialog);
        return nullptr;
    }
    state->proc = proc;
    state->font = font;
    state->fontOwner = fontOwner;
    BaseUnits(font, &state->baseX, &state->baseY);
    return dialog;
}

HWND DialogAddControl(HWND dialog, HINSTANCE instance, LPCSTR className, LPCSTR text, DWORD style,
                      DWORD exStyle, const Rect& rect, WORD id, LPVOID creationData) {
    DialogState* state = DialogStateOf(dialog);
    if (!state)
        return nullptr;
    HWND control = CreateWindowEx(exStyle | WS_EX_NOPARENTNOTIFY, className, text,
                                  (style | WS_CHILD) & ~WS_POPUP, rect.left, rect.top, rect.Width(),
                                  rect.Height(), dialog, reinterpret_cast<HMENU>(UINT_PTR(id)),
                                  instance, creationData);
    state = DialogStateOf(dialog);
    if (!control || !state)
        return nullptr;
    state->controls.push_back(control);
    if (state->font)
        SendMessage(control, WM_SETFONT, WPARAM(state->font), FALSE);
    if (!state->hasDefault && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
        state->hasDefault = true;
        state->defaultId = id;
    }
    return control;
}

HWND DialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc,
                        LPARAM param, DialogMode mode) {
    if (!t.menu.Empty())
        ReportMissing("dialog menus");
    for (const DialogItem& item : t.items)
        if (!ClassFind(item.cls.AsArgument(), instance)) {
            // Checked before anything is made, so nothing is shown half-built.
            if (IsPredefinedName(item.cls.text))
                ReportMissing(("dialog controls of class " + item.cls.text).c_str());
            else
                std::fprintf(stderr, "dialog: control %d has the unknown class \"%s\"\n",
                             int(int16_t(item.id)), item.cls.text.c_str());
            return nullptr;
        }
    HFONT font = TemplateFont(t);
    // Positions count from the owner's client area unless DS_ABSALIGN says screen.
    DialogState units;
    BaseUnits(font, &units.baseX, &units.baseY);
    Rect client = ToPixels(units, t.x, t.y, t.cx, t.cy);
    DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    RECT frame{0, 0, SHORT(client.Width()), SHORT(client.Height())};
    AdjustWindowRectEx(&frame, t.style, FALSE, exStyle);
    int x = client.left, y = client.top;
    if (owner && !(t.style & DS_ABSALIGN) && !(t.style & WS_CHILD)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        x += origin.x;
        y += origin.y;
    }
    Rect windowRect{x, y, x + frame.right - frame.left, y + frame.bottom - frame.top};
    LPCSTR className = t.cls.Empty() ? nullptr : t.cls.AsArgument();
    HWND dialog = DialogWindowNew(instance, className, t.style, t.exStyle, t.caption.c_str(),
                                  windowRect, owner, proc, font, FontOwner::Dialog);
    if (!dialog) {
        if (font)
            DeleteObject(font);
        return nullptr;
    }
    DialogState* state = DialogStateOf(dialog);
    for (const DialogItem& item : t.items) {
        Rect r = ToPixels(*state, item.x, item.y, item.cx, item.cy);
        LPVOID data =
            item.creationData.empty() ? nullptr : const_cast<uint8_t*>(item.creationData.data());
        HWND control =
            DialogAddControl(dialog, instance, item.cls.AsArgument(), item.text.AsArgument(),
                             item.style, item.exStyle, r, item.id, data);
        state = DialogStateOf(dialog);
        if (!control || !state) {
            // A control that refused its creation (an icon that is missing)
            // takes the whole dialog with it.
            if (IsWindow(dialog))
                DestroyWindow(dialog);
            return nullptr;
        }
    }
    bool show = mode == DialogMode::Modal || (t.style & WS_VISIBLE);
    if (!DialogStart(dialog, param, show ? DialogShow::Now : DialogShow::Later))
        return nullptr;
    return dialog;
}

bool DialogStart(HWND dialog, LPARAM param, DialogShow show) {
    HWND first = FirstTabItem(dialog);
    BOOL setDefaultFocus = BOOL(SendMessage(dialog, WM_INITDIALOG, WPARAM(first), param));
    if (!IsWindow(dialog))
        return false;
    HWND focus = GetFocus();
    bool focusInside = focus && (focus == dialog || IsChild(dialog, focus));
    if (setDefaultFocus || !focusInside) {
        // The focus must land in the dialog, so that Enter and Escape reach it.
        first = FirstTabItem(dialog);
        SetFocus(first ? first : dialog);
        if (!IsWindow(dialog))
            return false;
    }
    // A dialog that EndDialog closed during WM_INITDIALOG is never shown.
    DialogState* state = DialogStateOf(dialog);
    if (show == DialogShow::Now && state && !state->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        if (IsWindow(dialog))
            UpdateWindow(dialog);
    }
    return IsWindow(dialog) != FALSE;
}

} // namespace win16

using namespace win16;

namespace {

HWND CreateFromResource(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param,
                        DialogMode mode) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!name || !FindResourceBytes(instance, RT_DIALOG, name, &data, &size))
        return nullptr;
    DialogTemplate t;
    if (!ParseDialogTemplate(data, size, &t)) {
        std::fprintf(stderr, "dialog: damaged template\n");
        return nullptr;
    }
    if (owner && !IsWindow(owner))
        return nullptr;
    return DialogFromTemplate(instance, t, owner, proc, param, mode);
}

} // namespace

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc,
                              LPARAM param) {
    return CreateFromResource(instance, name, owner, proc, param, DialogMode::Modeless);
}

HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, name, owner, proc, 0);
}

int WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    HWND dialog = CreateFromResource(instance, name, owner, proc, param, DialogMode::Modal);
    if (!dialog)
        return -1;
    return DialogRunModal(dialog);
}

int WINAPI DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, name, owner, proc, 0);
}
