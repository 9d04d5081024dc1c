// The "StatusBar" window class. Window bytes 0-3 hold the full scale
// (STATUSBAR_SETRANGE), bytes 4-7 the filled part (STATUSBAR_SETPOS); both
// are 32-bit, since the installer passes file sizes. Setting a value
// repaints only when the bar or the percentage changes, so the per-member
// progress reports do not make it flicker.
#include "status_bar.h"

#include "unarj.h"

#include <win16/program.h>

#include <cstdint>
#include <cstdio>

namespace unarj {

namespace {

constexpr char kClassName[] = "StatusBar";
constexpr int kFullOffset = 0;
constexpr int kFilledOffset = 4;
// The colours of the Windows 3.1 setup gauge, whatever the colour scheme:
// a blue bar with white text, blue text on the white rest.
constexpr COLORREF kBar = RGB(0, 0, 255);
constexpr COLORREF kRest = RGB(255, 255, 255);

int ClientWidth(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    return rect.right - rect.left - 2;
}

void DrawFrame(HDC dc, const RECT& rect) {
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = SelectObject(dc, shadow);
    MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    LineTo(dc, rect.left, rect.top);
    LineTo(dc, rect.right, rect.top);
    SelectObject(dc, light);
    MoveToEx(dc, rect.right - 1, rect.top + 1, nullptr);
    LineTo(dc, rect.right - 1, rect.bottom - 1);
    LineTo(dc, rect.left, rect.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(shadow);
    DeleteObject(light);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT rect;
    GetClientRect(window, &rect);
    DrawFrame(dc, rect);
    RECT inner = {SHORT(rect.left + 1), SHORT(rect.top + 1), SHORT(rect.right - 1),
                  SHORT(rect.bottom - 1)};
    GaugeShown shown = Shown(DWORD(GetWindowLong(window, kFullOffset)),
                             DWORD(GetWindowLong(window, kFilledOffset)), inner.right - inner.left);
    RECT bar = inner;
    bar.right = SHORT(inner.left + shown.barWidth);
    RECT rest = inner;
    rest.left = bar.right;

    char text[8];
    int length = std::snprintf(text, sizeof text, "%d%%", shown.percent);
    HFONT font = HFONT(SendMessage(GetParent(window), WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    DWORD extent = GetTextExtent(dc, text, length);
    int x = inner.left + (inner.right - inner.left - int(LOWORD(extent))) / 2;
    int y = inner.top + (inner.bottom - inner.top - int(HIWORD(extent))) / 2;
    // The text in two halves: light on the bar, dark on the empty part.
    COLORREF oldText = SetTextColor(dc, kRest);
    COLORREF oldBack = SetBkColor(dc, kBar);
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &bar, text, UINT(length), nullptr);
    SetTextColor(dc, kBar);
    SetBkColor(dc, kRest);
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, UINT(length), nullptr);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    if (oldFont)
        SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

// Stores one value and repaints when what is shown changes.
void SetValue(HWND window, int offset, LPARAM value) {
    int width = ClientWidth(window);
    GaugeShown before = Shown(DWORD(GetWindowLong(window, kFullOffset)),
                              DWORD(GetWindowLong(window, kFilledOffset)), width);
    SetWindowLong(window, offset, LONG(value));
    GaugeShown after = Shown(DWORD(GetWindowLong(window, kFullOffset)),
                             DWORD(GetWindowLong(window, kFilledOffset)), width);
    if (!(before == after))
        InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK StatusBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case STATUSBAR_SETRANGE:
        SetValue(window, kFullOffset, lParam);
        return 0;
    case STATUSBAR_SETPOS:
        SetValue(window, kFilledOffset, lParam);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_PAINT:
        Paint(window);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

GaugeShown Shown(DWORD full, DWORD filled, int width) {
    if (full == 0 || width <= 0)
        return {0, 0};
    if (filled > full)
        filled = full;
    return {int(uint64_t(width) * filled / full), int(uint64_t(100) * filled / full)};
}

void StatusBarStartup(HINSTANCE instance) {
    WNDCLASS wc = {};
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = StatusBarProc;
    wc.cbWndExtra = 8;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);
}

WIN16_LIBRARY_STARTUP(StatusBarStartup);

} // namespace unarj
