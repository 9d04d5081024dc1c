// The desktop window and its painting.
#include "desktop.h"

#include "gdi/surface.h"
#include "kernel/handles.h"
#include "paint.h"
#include "user_state.h"
#include "window.h"

namespace win16 {

namespace {

HBRUSH desktopBrush = nullptr;

void Fill(Window* desktop, HDC dc) {
    RECT r = ToRECT(ClientRectLocal(desktop));
    FillRect(dc, &r, desktopBrush);
}

LRESULT CALLBACK DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = WindowFromHandle(window);
    switch (message) {
    case WM_PAINT:
        PaintDesktop();
        return 0;
    case WM_ERASEBKGND:
        if (w && wParam)
            Fill(w, HDC(wParam));
        return 1;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

void PaintDesktop() {
    Window* d = Desktop();
    if (!d || !NeedsPaint(d))
        return;
    Region area = d->update;
    d->update.Clear();
    d->erase = false;
    d->ncPaint = false;
    if (area.Empty())
        return;
    if (HDC dc = OpenWindowDC(d, WindowArea::Client, &area)) {
        Fill(d, dc);
        CloseWindowDC(dc);
    }
}

bool DesktopCreate() {
    desktopBrush = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
    WNDCLASS c{};
    c.lpfnWndProc = DesktopProc;
    c.lpszClassName = "#32769";
    ATOM atom = ClassRegister(c, ClassScope::Layer);
    WindowClass* cls = ClassFind("#32769", nullptr);
    Window* w = new (std::nothrow) Window;
    if (!atom || !cls || !w || !desktopBrush) {
        delete w;
        return false;
    }
    w->handle = HandleAs<HWND>(HandleNew(HandleKind::Window, w));
    w->cls = cls;
    ++cls->windows;
    w->proc = DesktopProc;
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    const Screen& s = TheScreen();
    w->rect = Rect{0, 0, s.width, s.height};
    w->sizeSent = true;
    TheUser().desktop = w;
    GeometryChanged();
    w->update.Add(w->rect);
    return w->handle != nullptr;
}

void DesktopDestroy() {
    Window* d = Desktop();
    if (!d)
        return;
    // Windows the program left behind go without calling it: its exit
    // routines have run, and its procedures may use what they freed.
    ForEachInTree(d, [](Window* w) { w->proc = DefWindowProc; });
    while (!d->children.empty())
        DestroyWindow(d->children.front()->handle);
    ForgetWindowDCs(d);
    --d->cls->windows;
    HandleDelete(uintptr_t(d->handle));
    TheUser().desktop = nullptr;
    d->dead = true;
    GeometryChanged();
    ReleaseIfUnused(d);
    if (desktopBrush)
        DeleteObject(desktopBrush);
    desktopBrush = nullptr;
}

} // namespace win16
