// The painting calls of the API: invalidation, BeginPaint and EndPaint,
// window device contexts and UpdateWindow.
#include "gdi/surface.h"
#include "kernel/not_built.h"
#include "paint.h"
#include "user_state.h"

using namespace win16;

namespace {

Region ClientAreaOf(Window* w, LPCRECT rect) {
    return Region(rect ? FromRECT(*rect) : ClientRectLocal(w));
}

void PaintTree(Window* w) {
    ForEachInTree(w, [](Window* x) {
        if (IsShown(x) && NeedsPaint(x))
            SendTo(x, WM_PAINT, 0, 0);
    });
}

} // namespace

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Window* w = WindowFromHandle(window);
    if (!w || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    if (w->ncPaint) {
        w->ncPaint = false;
        SendTo(w, WM_NCPAINT, 1, 0);
        if (!WindowFromHandle(window))
            return nullptr;
    }
    Region update = std::move(w->update);
    w->update.Clear();
    // What was invalidated lies in the client area unless the window has
    // shrunk since: the bounds tell without a look at every rectangle.
    Rect bounds = update.Bounds();
    const Rect clientLocal = ClientRectLocal(w);
    if (!(Intersect(bounds, clientLocal) == bounds)) {
        update.Intersect(clientLocal);
        bounds = update.Bounds();
    }
    bool erase = w->erase;
    w->erase = false;
    Rect client = ClientRectOnScreen(w);
    update.Offset(client.left, client.top);
    HDC dc = OpenWindowDC(w, WindowArea::Client, &update);
    paint->hdc = dc;
    paint->rcPaint = ToRECT(bounds);
    if (erase && dc)
        paint->fErase = SendTo(w, WM_ERASEBKGND, WPARAM(dc), 0) ? FALSE : TRUE;
    return dc;
}

void WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc)
        CloseWindowDC(paint->hdc);
}

HDC WINAPI GetDC(HWND window) {
    if (!window)
        return Desktop() ? OpenWindowDC(Desktop(), WindowArea::Whole, nullptr) : nullptr;
    Window* w = WindowFromHandle(window);
    return w ? OpenWindowDC(w, WindowArea::Client, nullptr) : nullptr;
}

HDC WINAPI GetWindowDC(HWND window) {
    Window* w = window ? WindowFromHandle(window) : Desktop();
    return w ? OpenWindowDC(w, WindowArea::Whole, nullptr) : nullptr;
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    return dc ? CloseWindowDC(dc) : 0;
}

void WINAPI InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    if (!window) {
        const Screen& s = TheScreen();
        ExposeScreen(Region(rect ? FromRECT(*rect) : Rect{0, 0, s.width, s.height}));
        return;
    }
    Window* w = WindowFromHandle(window);
    if (w)
        InvalidateClientRect(w, rect ? FromRECT(*rect) : ClientRectLocal(w),
                             erase ? Erase::Yes : Erase::No);
}

void WINAPI ValidateRect(HWND window, LPCRECT rect) {
    Window* w = WindowFromHandle(window);
    if (w)
        ValidateClient(w, ClientAreaOf(w, rect));
}

void WINAPI InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    if (region)
        ReportMissing("InvalidateRgn: regions (the whole client area is used)");
    InvalidateRect(window, nullptr, erase);
}

void WINAPI ValidateRgn(HWND window, HRGN region) {
    if (region)
        ReportMissing("ValidateRgn: regions (the whole client area is used)");
    ValidateRect(window, nullptr);
}

BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL) {
    Window* w = WindowFromHandle(window);
    if (!w)
        return FALSE;
    Region update = w->update;
    update.Intersect(ClientRectLocal(w));
    if (rect)
        *rect = ToRECT(update.Empty() ? Rect{} : update.Bounds());
    return !update.Empty();
}

void WINAPI UpdateWindow(HWND window) {
    Window* w = WindowFromHandle(window);
    if (w)
        PaintTree(w);
}

BOOL WINAPI RedrawWindow(HWND window, LPCRECT rect, HRGN region, UINT flags) {
    Window* w = window ? WindowFromHandle(window) : Desktop();
    if (!w)
        return FALSE;
    if (region)
        ReportMissing("RedrawWindow: regions (the whole client area is used)");
    Region area = ClientAreaOf(w, rect);
    if (flags & RDW_INVALIDATE)
        InvalidateClient(w, area, (flags & RDW_ERASE) ? Erase::Yes : Erase::No);
    if (flags & RDW_FRAME)
        w->ncPaint = IsShown(w);
    if (flags & RDW_VALIDATE)
        ValidateClient(w, area);
    if (flags & RDW_ALLCHILDREN && flags & RDW_INVALIDATE)
        for (Window* c : w->children)
            if (IsShown(c))
                InvalidateClient(c, Region(ClientRectLocal(c)),
                                 (flags & RDW_ERASE) ? Erase::Yes : Erase::No);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        PaintTree(w);
    return TRUE;
}

BOOL WINAPI LockWindowUpdate(HWND) {
    return TRUE;
}
