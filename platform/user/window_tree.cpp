// The window tree: handle lookup, geometry in screen coordinates, visible
// regions and calls into window procedures.
#include "window.h"

#include "gdi/surface.h"
#include "kernel/clock.h"
#include "kernel/handles.h"
#include "kernel/interval_timer.h"
#include "user_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace win16 {

Window* WindowFromHandle(HWND handle) {
    Window* w = HandleObject<Window>(handle, HandleKind::Window);
    return w && !w->dead ? w : nullptr;
}

Window* Desktop() {
    return TheUser().desktop;
}
bool IsDesktop(const Window* w) {
    return w && w == TheUser().desktop;
}

Rect FramedInsets(DWORD style, DWORD exStyle) {
    int edge = 0;
    if (style & WS_THICKFRAME)
        edge = GetSystemMetrics(SM_CXFRAME);
    else if ((exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_BORDER)))
        edge = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        edge = GetSystemMetrics(SM_CXBORDER);
    Rect r{edge, edge, edge, edge};
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    return r;
}

namespace {

// Counts the changes of the tree; a window's kept geometry is good while it
// was worked out in the present count.
uint64_t geometryEpoch = 1;

// A window's own rectangle is kept relative to its parent's client area;
// this is where that area's corner lies on the screen. One walk up the tree
// instead of a recursion through every ancestor's whole rectangles.
void ParentClientOrigin(const Window* w, int* x, int* y) {
    int ox = 0, oy = 0;
    for (const Window* p = w->parent; p; p = p->parent) {
        Rect in = FrameInsets(p->style, p->exStyle);
        ox += p->rect.left + in.left;
        oy += p->rect.top + in.top;
    }
    *x = ox;
    *y = oy;
}

void ComputeRects(const Window* w, Rect* window, Rect* client) {
    int x, y;
    ParentClientOrigin(w, &x, &y);
    Rect r{w->rect.left + x, w->rect.top + y, w->rect.right + x, w->rect.bottom + y};
    Rect in = FrameInsets(w->style, w->exStyle);
    Rect c{r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
    if (c.right < c.left)
        c.right = c.left;
    if (c.bottom < c.top)
        c.bottom = c.top;
    *window = r;
    *client = c;
}

// A change of the tree that did not call GeometryChanged would leave stale
// rectangles behind; builds with assertions compare every answer kept with
// one worked out afresh.
#ifndef NDEBUG
[[noreturn]] void StaleGeometry(const char* what) {
    std::fprintf(stderr, "win16: the kept %s of a window is stale\n", what);
    std::abort();
}
#endif

const WindowGeometry& RectsOf(const Window* w) {
    WindowGeometry& g = w->geometry;
    if (g.rectsEpoch != geometryEpoch) {
        ComputeRects(w, &g.window, &g.client);
        g.rectsEpoch = geometryEpoch;
    } else {
#ifndef NDEBUG
        Rect window, client;
        ComputeRects(w, &window, &client);
        if (!(window == g.window) || !(client == g.client))
            StaleGeometry("rectangle");
#endif
    }
    return g;
}

Region ComputeVisibleRegion(const Window* w, WindowArea area) {
    Region rgn;
    if (!IsShown(w))
        return rgn;
    const Screen& screen = TheScreen();
    Rect r = area == WindowArea::Client ? ClientRectOnScreen(w) : WindowRectOnScreen(w);
    rgn.Add(Intersect(r, Rect{0, 0, screen.width, screen.height}));
    for (const Window* p = w->parent; p && !IsDesktop(p); p = p->parent)
        rgn.Intersect(ClientRectOnScreen(p));
    // Whatever lies in front of the window, at every level of the tree, hides it.
    for (const Window* c = w; c->parent && !rgn.Empty(); c = c->parent) {
        for (const Window* sibling : c->parent->children) {
            if (sibling == c)
                break;
            if ((sibling->style & WS_VISIBLE) && !sibling->dead)
                rgn.Subtract(WindowRectOnScreen(sibling));
        }
    }
    if ((w->style & WS_CLIPCHILDREN) || IsDesktop(w))
        for (const Window* child : w->children)
            if ((child->style & WS_VISIBLE) && !child->dead)
                rgn.Subtract(WindowRectOnScreen(child));
    return rgn;
}

} // namespace

void GeometryChanged() {
    ++geometryEpoch;
}

Rect WindowRectOnScreen(const Window* w) {
    return RectsOf(w).window;
}

Rect ClientRectOnScreen(const Window* w) {
    return RectsOf(w).client;
}

Rect ClientRectLocal(const Window* w) {
    // Only the size counts: no walk up the ancestors for the position.
    Rect in = FrameInsets(w->style, w->exStyle);
    Rect c{w->rect.left + in.left, w->rect.top + in.top, w->rect.right - in.right,
           w->rect.bottom - in.bottom};
    return Rect{0, 0, c.Width() > 0 ? c.Width() : 0, c.Height() > 0 ? c.Height() : 0};
}

bool IsShown(const Window* w) {
    for (; w; w = w->parent)
        if (!(w->style & WS_VISIBLE) || w->dead)
            return false;
    return true;
}

Window* TopLevelOf(Window* w) {
    if (!w || IsDesktop(w))
        return nullptr;
    while (w->parent && !IsDesktop(w->parent))
        w = w->parent;
    return w;
}

bool IsDescendant(const Window* ancestor, const Window* w) {
    for (; w; w = w->parent)
        if (w == ancestor)
            return true;
    return false;
}

Region VisibleRegion(const Window* w, WindowArea area) {
    if (area == WindowArea::Client)
        return ClientVisibleRegion(w);
    return ComputeVisibleRegion(w, area);
}

const Region& ClientVisibleRegion(const Window* w) {
    WindowGeometry& g = w->geometry;
    const Screen& screen = TheScreen();
    if (g.visibleEpoch != geometryEpoch || g.screenWidth != screen.width ||
        g.screenHeight != screen.height) {
        g.visible = ComputeVisibleRegion(w, WindowArea::Client);
        g.visibleEpoch = geometryEpoch;
        g.screenWidth = screen.width;
        g.screenHeight = screen.height;
    } else {
#ifndef NDEBUG
        if (!(ComputeVisibleRegion(w, WindowArea::Client) == g.visible))
            StaleGeometry("visible region");
#endif
    }
    return g.visible;
}

LRESULT CallProcedure(Window* w, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return 0;
    // Runaway recursion (a paint handler that sends itself paints) ends here
    // instead of overflowing a task's stack.
    UserState& user = TheUser();
    if (user.sendDepth >= kMaxSendDepth) {
        if (!user.sendDepthReported) {
            std::fprintf(stderr, "SendMessage: messages nested deeper than %d are dropped\n",
                         kMaxSendDepth);
            user.sendDepthReported = true;
        }
        return 0;
    }
    ++user.sendDepth;
    ++w->calls;
    LRESULT result = proc(w->handle, message, wParam, lParam);
    --w->calls;
    --user.sendDepth;
    ReleaseIfUnused(w);
    return result;
}

namespace {

// How long a paint takes, for the idle loop's share of painting: a paint
// comes with every actor step.
IntervalTimer paintTimer;

} // namespace

LRESULT SendTo(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!w || w->dead)
        return 0;
    if (message != WM_PAINT)
        return CallProcedure(w, w->proc, message, wParam, lParam);
    // A paint handler that asks for its own paint again gets nothing: the
    // update region is only valid once, and the recursion would not end.
    if (w->paintDepth > 0)
        return 0;
    ++w->calls;
    ++w->paintDepth;
    // Only the pacing of the real clock asks how long painting took.
    const bool timed = !ClockIsVirtual();
    const IntervalTimer::Mark start = timed ? paintTimer.Start() : IntervalTimer::Mark{};
    LRESULT result = CallProcedure(w, w->proc, message, wParam, lParam);
    if (timed)
        TheUser().paintMicros += paintTimer.Elapsed(start);
    --w->paintDepth;
    --w->calls;
    ReleaseIfUnused(w);
    return result;
}

int CopyWindowText(const std::string& text, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    int n = std::min(int(text.size()), size - 1);
    std::memcpy(buffer, text.data(), size_t(n));
    buffer[n] = 0;
    return n;
}

void ReleaseIfUnused(Window* w) {
    if (!w->dead || w->calls > 0)
        return;
    delete w;
}

} // namespace win16
