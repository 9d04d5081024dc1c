// The STATIC control: text (left, centred or right, broken at words), an
// icon named in the template, and the filled or framed rectangles.
#include "controls.h"
#include "kernel/not_built.h"

namespace win16 {

namespace {

constexpr size_t kFontOffset = 0;
constexpr size_t kIconOffset = sizeof(HFONT);

DWORD Kind(HWND w) {
    return DWORD(GetWindowLong(w, GWL_STYLE)) & 0x1F;
}

void Redraw(HWND w) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
}

UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    switch (style & 0x1F) {
    case SS_CENTER:
        return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT:
        return format | DT_RIGHT | DT_WORDBREAK;
    case SS_LEFTNOWORDWRAP:
        return format;
    case SS_SIMPLE:
        return format | DT_SINGLELINE;
    default:
        return format | DT_WORDBREAK;
    }
}

void PaintText(HWND w, HDC dc, const RECT& client, DWORD style) {
    ControlBackground(w, dc, CTLCOLOR_STATIC, client);
    int length = GetWindowTextLength(w);
    if (length <= 0)
        return;
    std::string text(size_t(length) + 1, '\0');
    length = GetWindowText(w, text.data(), length + 1);
    HFONT font = ControlGet<HFONT>(w, kFontOffset);
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    if (!IsWindowEnabled(w))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT area = client;
    DrawText(dc, text.c_str(), length, &area, TextFormat(style));
    if (oldFont)
        SelectObject(dc, oldFont);
}

// The colours Windows uses for the rectangles and frames: black is the
// window frame colour, grey the desktop's, white the window background.
int ShapeColor(DWORD kind) {
    switch (kind) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
        return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
        return COLOR_BACKGROUND;
    default:
        return COLOR_WINDOW;
    }
}

void Paint(HWND w, HDC dc) {
    RECT client;
    GetClientRect(w, &client);
    DWORD style = DWORD(GetWindowLong(w, GWL_STYLE));
    DWORD kind = style & 0x1F;
    switch (kind) {
    case SS_ICON:
        ControlBackground(w, dc, CTLCOLOR_STATIC, client);
        if (HICON icon = ControlGet<HICON>(w, kIconOffset))
            DrawIcon(dc, 0, 0, icon);
        return;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillSysColor(dc, client.left, client.top, client.right, client.bottom, ShapeColor(kind));
        return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
        // Only the outline: what lies inside stays as the dialog drew it.
        HBRUSH brush = CreateSolidBrush(GetSysColor(ShapeColor(kind)));
        FrameRect(dc, &client, brush);
        DeleteObject(brush);
        return;
    }
    case SS_USERITEM:
        ReportMissing("STATIC: SS_USERITEM");
        return;
    default:
        PaintText(w, dc, client, style);
        return;
    }
}

// SS_ICON: the window text names an icon of the creating instance; the
// control takes the icon's size. A missing icon fails the creation.
LRESULT CreateIcon(HWND w, const CREATESTRUCT* cs) {
    if (!cs || !cs->lpszName || (!IS_INTRESOURCE(cs->lpszName) && !cs->lpszName[0]))
        return 0;
    HICON icon = LoadIcon(cs->hInstance, cs->lpszName);
    if (!icon)
        return -1;
    ControlSet<HICON>(w, kIconOffset, icon);
    SetWindowPos(w, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    return 0;
}

} // namespace

LRESULT CALLBACK StaticProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (Kind(w) == SS_ICON)
            return CreateIcon(w, reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_PAINT:
        return PaintControl(w, Paint);
    case WM_ERASEBKGND:
        return 1; // painted with the parent's colours in WM_PAINT
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_SETTEXT: {
        if (Kind(w) == SS_ICON)
            return TRUE;
        LRESULT r = DefWindowProc(w, message, wParam, lParam);
        Redraw(w);
        return r;
    }
    case WM_ENABLE:
        Redraw(w);
        return 0;
    case WM_SETFONT:
        ControlSet<HFONT>(w, kFontOffset, HFONT(wParam));
        if (LOWORD(lParam))
            Redraw(w);
        return 0;
    case WM_GETFONT:
        return LRESULT(ControlGet<HFONT>(w, kFontOffset));
    case STM_GETICON:
        return LRESULT(ControlGet<HICON>(w, kIconOffset));
    case STM_SETICON: {
        HICON old = ControlGet<HICON>(w, kIconOffset);
        ControlSet<HICON>(w, kIconOffset, HICON(wParam));
        Redraw(w);
        return LRESULT(old);
    }
    default:
        return DefWindowProc(w, message, wParam, lParam);
    }
}

} // namespace win16
