// Windows 95 and later start a saver with /s (run), /c or /c:HWND (settings:
// the About box, owned by that window), /p HWND (the small preview in the
// Display settings) and /a (password; this saver has none). The saver itself
// knows the Windows 3.1 lines, so /c:HWND and /p HWND are carried out here
// with a CBT hook on the saver's own thread: it gives the About box its owner,
// and makes the blanking window a child of the preview window, sized to it.
// The preview's window procedure is wrapped so that it keeps the cursor,
// ignores input and ends when the preview window goes; the saver's screen is
// then the preview window (Win16GetSystemMetrics).
#include "saver_lines.h"

#include <cstdlib>

#undef GetSystemMetrics

namespace {

enum class Mode { Plain, Owned, Preview };

Mode mode = Mode::Plain;
HWND outside = nullptr; // the owner (/c:HWND) or the preview's parent (/p)
HWND previewWindow = nullptr;
WNDPROC saverProc = nullptr;
constexpr UINT_PTR kParentCheck = 0x7A11;

char runSaver[] = "/s";
char runAbout[] = "/c";

HWND ParseWindow(const char* p) {
    while (*p == ':' || *p == ' ' || *p == '\t')
        ++p;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(p, &end, 10);
    return end == p ? nullptr : reinterpret_cast<HWND>(static_cast<UINT_PTR>(value));
}

bool IsInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_ACTIVATE ||
           message == WM_ACTIVATEAPP || message == WM_NCACTIVATE || message == WM_SETCURSOR ||
           message == WM_SYSCOMMAND;
}

SIZE PreviewSize() {
    RECT area{};
    GetClientRect(outside, &area);
    return SIZE{area.right - area.left, area.bottom - area.top};
}

// Into the preview window before the saver's own WM_CREATE runs, so that the
// scene is built for the window it draws in.
void MoveIntoPreview(HWND window) {
    const SIZE size = PreviewSize();
    SetWindowLongPtrA(window, GWL_STYLE,
                      (GetWindowLongPtrA(window, GWL_STYLE) & ~LONG_PTR(WS_POPUP)) | WS_CHILD);
    SetParent(window, outside);
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsInput(message))
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_TIMER && wParam == kParentCheck) {
        if (!IsWindow(outside))
            DestroyWindow(window);
        return 0;
    }
    if (message == WM_CREATE)
        MoveIntoPreview(window);
    const LRESULT result = CallWindowProcA(saverProc, window, message, wParam, lParam);
    if (message == WM_CREATE) {
        // The preview shares the screen with the settings dialog: the
        // cursor stays as it was.
        while (ShowCursor(TRUE) < 0) {
        }
        SetTimer(window, kParentCheck, 250, nullptr);
    }
    return result;
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        const bool topLevel = !(cs->style & WS_CHILD) && !cs->hwndParent;
        if (mode == Mode::Owned && topLevel) {
            // A top-level window's parent field is its owner.
            cs->hwndParent = outside;
            SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(outside));
        } else if (mode == Mode::Preview && topLevel && !previewWindow) {
            previewWindow = window;
            saverProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PreviewProc)));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

SaverStart SaverLineStart(char* line) {
    const char* p = line;
    while (*p == ' ' || *p == '\t')
        ++p;
    if ((p[0] != '/' && p[0] != '-') || !p[1])
        return {line, false};
    const char option = char(p[1] | 0x20);
    const char* rest = p + 2;
    if (option == 'a')
        return {line, true};
    if (option == 'c') {
        outside = ParseWindow(rest);
        if (outside && IsWindow(outside)) {
            mode = Mode::Owned;
            SetWindowsHookExA(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
        }
        return {runAbout, false};
    }
    if (option == 'p') {
        outside = ParseWindow(rest);
        // A preview without its window has nowhere to go.
        if (!outside || !IsWindow(outside))
            return {line, true};
        mode = Mode::Preview;
        SetWindowsHookExA(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
        return {runSaver, false};
    }
    return {line, false};
}

int WINAPI Win16GetSystemMetrics(int index) {
    if (mode == Mode::Preview && (index == SM_CXSCREEN || index == SM_CYSCREEN)) {
        const SIZE size = PreviewSize();
        return index == SM_CXSCREEN ? size.cx : size.cy;
    }
    return GetSystemMetrics(index);
}
