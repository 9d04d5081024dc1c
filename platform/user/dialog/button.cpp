// The BUTTON control: push buttons and default push buttons, drawn as
// Windows 3.1 draws them (a black frame with clipped corners, a grey face
// with white and dark grey bevels, a dotted focus frame round the text) and
// clicked by the mouse or the space bar; a click sends WM_COMMAND with the
// button's id to the parent.
#include "controls.h"
#include "dialog_state.h"
#include "kernel/not_built.h"

#include <algorithm>

namespace win16 {

namespace {

// Extra bytes: the state (BST_ bits, plus our own tracking bits) and the font.
constexpr size_t kStateOffset = 0;
constexpr size_t kFontOffset = 4;
constexpr WORD kTracking = 0x0100; // the mouse button went down on it
constexpr WORD kSpaceDown = 0x0200;

WORD State(HWND w) {
    return ControlGet<WORD>(w, kStateOffset);
}
void SetState(HWND w, WORD s) {
    ControlSet<WORD>(w, kStateOffset, s);
}
DWORD Kind(HWND w) {
    return DWORD(GetWindowLong(w, GWL_STYLE)) & 0x0F;
}
bool IsPushKind(DWORD kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

void Redraw(HWND w) {
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
}

void SetPushed(HWND w, bool pushed) {
    WORD s = State(w);
    WORD now = pushed ? WORD(s | BST_PUSHED) : WORD(s & ~BST_PUSHED);
    if (now != s) {
        SetState(w, now);
        Redraw(w);
    }
}

void Clicked(HWND w) {
    HWND parent = GetParent(w);
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w), BN_CLICKED), LPARAM(w));
}

// The dotted frame of the focus, every other pixel.
void FocusFrame(HDC dc, const RECT& r) {
    COLORREF black = GetSysColor(COLOR_BTNTEXT);
    for (int x = r.left; x < r.right; x += 2) {
        SetPixel(dc, x, r.top, black);
        SetPixel(dc, x, r.bottom - 1, black);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(dc, r.left, y, black);
        SetPixel(dc, r.right - 1, y, black);
    }
}

void Paint(HWND w, HDC dc) {
    RECT client;
    GetClientRect(w, &client);
    ControlBackground(w, dc, CTLCOLOR_BTN, client);
    int l = client.left, t = client.top, r = client.right, b = client.bottom;
    if (r - l < 4 || b - t < 4)
        return;
    WORD state = State(w);
    bool pushed = state & BST_PUSHED;
    bool isDefault = Kind(w) == BS_DEFPUSHBUTTON;
    // The black frame leaves its corner pixels out, so the corners look round;
    // a default button has a second, inner black line.
    int frame = isDefault ? 2 : 1;
    FillSysColor(dc, l + 1, t, r - 1, t + frame, COLOR_WINDOWFRAME);
    FillSysColor(dc, l + 1, b - frame, r - 1, b, COLOR_WINDOWFRAME);
    FillSysColor(dc, l, t + 1, l + frame, b - 1, COLOR_WINDOWFRAME);
    FillSysColor(dc, r - frame, t + 1, r, b - 1, COLOR_WINDOWFRAME);
    int fl = l + frame, ft = t + frame, fr = r - frame, fb = b - frame;
    FillSysColor(dc, fl, ft, fr, fb, COLOR_BTNFACE);
    int shift = 0;
    if (pushed) {
        // Pressed in: only a shadow along the top and the left.
        FillSysColor(dc, fl, ft, fr, ft + 1, COLOR_BTNSHADOW);
        FillSysColor(dc, fl, ft, fl + 1, fb, COLOR_BTNSHADOW);
        shift = 1;
    } else {
        // Raised: two lines of light at the top and left, two of shadow at
        // the bottom and right.
        FillSysColor(dc, fl, ft, fr - 1, ft + 2, COLOR_BTNHIGHLIGHT);
        FillSysColor(dc, fl, ft, fl + 2, fb - 1, COLOR_BTNHIGHLIGHT);
        FillSysColor(dc, fl + 1, fb - 2, fr, fb, COLOR_BTNSHADOW);
        FillSysColor(dc, fr - 2, ft + 1, fr, fb, COLOR_BTNSHADOW);
    }
    char text[256];
    int length = GetWindowText(w, text, sizeof text);
    HFONT font = ControlGet<HFONT>(w, kFontOffset);
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(w) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    RECT area{SHORT(fl + shift), SHORT(ft + shift), SHORT(fr + shift), SHORT(fb + shift)};
    DrawText(dc, text, length, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (state & BST_FOCUS) {
        SIZE extent{};
        GetTextExtentPoint(dc, text, length, &extent);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
        int halfW = extent.cx / 2 + 2, halfH = tm.tmHeight / 2 + 1;
        RECT focus{SHORT(std::max(cx - halfW, fl + 2)), SHORT(std::max(cy - halfH, ft + 2)),
                   SHORT(std::min(cx + halfW + 1, fr - 2)),
                   SHORT(std::min(cy + halfH + 1, fb - 2))};
        FocusFrame(dc, focus);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
}

void SetKind(HWND w, DWORD kind) {
    if (Kind(w) != kind)
        SendMessage(w, BM_SETSTYLE, kind, TRUE);
}

// In a dialog the push button with the focus wears the default frame, as
// Enter chooses it; when the focus goes to something else the dialog's own
// default button gets the frame back.
void FollowFocus(HWND w, HWND newFocus, bool gained) {
    HWND dialog = GetParent(w);
    if (!IsPushKind(Kind(w)) || !DialogStateOf(dialog))
        return;
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    HWND defButton = HIWORD(def) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(def)) : nullptr;
    if (gained) {
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (c != w && (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
                SetKind(c, BS_PUSHBUTTON);
        SetKind(w, BS_DEFPUSHBUTTON);
        return;
    }
    // A push button of the same dialog taking the focus makes itself the default.
    if (newFocus && GetParent(newFocus) == dialog &&
        (SendMessage(newFocus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return;
    if (w != defButton)
        SetKind(w, BS_PUSHBUTTON);
    if (defButton && IsPushKind(Kind(defButton)))
        SetKind(defButton, BS_DEFPUSHBUTTON);
}

} // namespace

LRESULT CALLBACK ButtonProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (!IsPushKind(Kind(w)))
            ReportMissing("BUTTON: check boxes, radio buttons and group boxes");
        return 0;
    case WM_PAINT:
        return PaintControl(w, Paint);
    case WM_ERASEBKGND:
        return 1; // the paint covers the whole button
    case WM_GETDLGCODE:
        return DLGC_BUTTON |
               (Kind(w) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != w)
            SetFocus(w);
        SetCapture(w);
        SetState(w, WORD(State(w) | kTracking));
        SetPushed(w, true);
        return 0;
    case WM_MOUSEMOVE:
        if (State(w) & kTracking) {
            RECT client;
            GetClientRect(w, &client);
            POINT p{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
            SetPushed(w, PtInRect(&client, p));
        }
        return 0;
    case WM_LBUTTONUP: {
        WORD s = State(w);
        if (!(s & kTracking))
            return 0;
        SetState(w, WORD(s & ~kTracking));
        ReleaseCapture();
        if (s & BST_PUSHED) {
            SetPushed(w, false);
            Clicked(w);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !(State(w) & kSpaceDown)) {
            SetState(w, WORD(State(w) | kSpaceDown));
            SetPushed(w, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && (State(w) & kSpaceDown)) {
            SetState(w, WORD(State(w) & ~kSpaceDown));
            if (State(w) & BST_PUSHED) {
                SetPushed(w, false);
                Clicked(w);
            }
        }
        return 0;
    case WM_SETFOCUS:
        SetState(w, WORD(State(w) | BST_FOCUS));
        FollowFocus(w, w, true);
        Redraw(w);
        return 0;
    case WM_KILLFOCUS: {
        WORD s = State(w);
        if (s & kTracking)
            ReleaseCapture();
        SetState(w, WORD(s & ~(BST_FOCUS | BST_PUSHED | kTracking | kSpaceDown)));
        FollowFocus(w, HWND(wParam), false);
        Redraw(w);
        return 0;
    }
    case WM_ENABLE:
        Redraw(w);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(w, message, wParam, lParam);
        Redraw(w);
        return r;
    }
    case WM_SETFONT:
        ControlSet<HFONT>(w, kFontOffset, HFONT(wParam));
        if (LOWORD(lParam))
            Redraw(w);
        return 0;
    case WM_GETFONT:
        return LRESULT(ControlGet<HFONT>(w, kFontOffset));
    case BM_GETSTATE:
        return State(w) & (BST_PUSHED | BST_FOCUS);
    case BM_SETSTATE:
        SetPushed(w, wParam != 0);
        return 0;
    case BM_GETCHECK:
        return 0;
    case BM_SETSTYLE:
        SetWindowLong(
            w, GWL_STYLE,
            LONG((DWORD(GetWindowLong(w, GWL_STYLE)) & ~0xFFFFu) | (DWORD(wParam) & 0xFFFF)));
        if (LOWORD(lParam))
            Redraw(w);
        return 0;
    default:
        return DefWindowProc(w, message, wParam, lParam);
    }
}

} // namespace win16
