// Update regions, exposure and the bookkeeping of window device contexts.
#include "paint.h"

#include "gdi/screen_dc.h"
#include "gdi/surface.h"
#include "user_state.h"

#include <algorithm>
#include <vector>

namespace win16 {

namespace {

struct OpenDC {
    HDC dc;
    Window* window;
    WindowArea area;
    bool clipped;
    Region paint; // screen coordinates, when clipped
};

std::vector<OpenDC>& OpenDCs() {
    static std::vector<OpenDC> dcs;
    return dcs;
}

// Where a window's client area lies relative to its parent's.
void ChildOffset(const Window* parent, const Window* child, int* dx, int* dy) {
    Rect p = ClientRectOnScreen(parent), c = ClientRectOnScreen(child);
    *dx = c.left - p.left;
    *dy = c.top - p.top;
}

Region AreaOf(const OpenDC& d, int* originX, int* originY) {
    *originX = *originY = 0;
    if (!d.window)
        return Region();
    Rect r =
        d.area == WindowArea::Client ? ClientRectOnScreen(d.window) : WindowRectOnScreen(d.window);
    *originX = r.left;
    *originY = r.top;
    Region visible = VisibleRegion(d.window, d.area);
    if (d.clipped)
        visible.Intersect(d.paint);
    return visible;
}

std::vector<OpenDC>::iterator FindOpenDC(HDC dc) {
    auto& dcs = OpenDCs();
    return std::find_if(dcs.begin(), dcs.end(), [&](const OpenDC& o) { return o.dc == dc; });
}

// One rectangle of `outer` holds all of `inner`.
bool OneRectHolds(const Region& outer, const Region& inner) {
    if (outer.Rects().size() != 1)
        return false;
    const Rect& o = outer.Rects()[0];
    for (const Rect& r : inner.Rects())
        if (r.left < o.left || r.top < o.top || r.right > o.right || r.bottom > o.bottom)
            return false;
    return true;
}

// Points the context at what its window shows now.
void ApplyArea(const OpenDC& d) {
    if (d.window && d.area == WindowArea::Client) {
        // An own context at BeginPaint and after EndPaint, with nothing in
        // front of its window: the kept region, or the paint area, as they are.
        Rect r = ClientRectOnScreen(d.window);
        const Region& visible = ClientVisibleRegion(d.window);
        if (!d.clipped) {
            SetScreenDCArea(d.dc, r.left, r.top, visible);
            return;
        }
        if (OneRectHolds(visible, d.paint)) {
            SetScreenDCArea(d.dc, r.left, r.top, d.paint);
            return;
        }
    }
    int x, y;
    Region visible = AreaOf(d, &x, &y);
    SetScreenDCArea(d.dc, x, y, visible);
}

} // namespace

void InvalidateClientRect(Window* w, const Rect& area, Erase erase) {
    if (!(w->style & WS_CLIPCHILDREN) && !w->children.empty()) {
        InvalidateClient(w, Region(area), erase);
        return;
    }
    if (!IsShown(w))
        return;
    Rect r = Intersect(area, ClientRectLocal(w));
    if (r.Empty())
        return;
    w->update.Add(r);
    if (erase == Erase::Yes)
        w->erase = true;
}

void InvalidateClient(Window* w, const Region& area, Erase erase) {
    if (!IsShown(w))
        return;
    Region r = area;
    r.Intersect(ClientRectLocal(w));
    if (r.Empty())
        return;
    w->update.Add(r);
    if (erase == Erase::Yes)
        w->erase = true;
    if (w->style & WS_CLIPCHILDREN)
        return;
    for (Window* child : w->children) {
        if (child->dead || !(child->style & WS_VISIBLE))
            continue;
        int dx, dy;
        ChildOffset(w, child, &dx, &dy);
        Region part = r;
        part.Offset(-dx, -dy);
        InvalidateClient(child, part, erase);
    }
}

void ValidateClient(Window* w, const Region& area) {
    w->update.Subtract(area);
    if (w->update.Empty())
        w->erase = false;
}

void ClearUpdate(Window* w) {
    ForEachInTree(w, [](Window* x) {
        x->update.Clear();
        x->erase = false;
        x->ncPaint = false;
    });
}

void ExposeScreen(const Region& area) {
    if (area.Empty() || !Desktop())
        return;
    ForEachInTree(Desktop(), [&](Window* w) {
        if (!IsShown(w))
            return;
        Region whole = VisibleRegion(w, WindowArea::Whole);
        whole.Intersect(area);
        if (whole.Empty())
            return;
        Rect client = ClientRectOnScreen(w);
        Region clientPart = whole;
        clientPart.Intersect(client);
        if (!(clientPart == whole))
            w->ncPaint = true;
        if (clientPart.Empty())
            return;
        clientPart.Offset(-client.left, -client.top);
        w->update.Add(clientPart);
        w->erase = true;
    });
}

bool NeedsPaint(const Window* w) {
    return !w->update.Empty() || w->erase || w->ncPaint;
}

// Nothing is called back during the search, so plain pointers are safe here.
static Window* FirstToPaint(Window* w) {
    if (w->dead || !(w->style & WS_VISIBLE))
        return nullptr;
    if (!IsDesktop(w) && NeedsPaint(w))
        return w;
    for (Window* c : w->children)
        if (Window* found = FirstToPaint(c))
            return found;
    return nullptr;
}

Window* FindWindowToPaint(Window* within) {
    Window* root = within ? within : Desktop();
    return root && IsShown(root) ? FirstToPaint(root) : nullptr;
}

HDC OpenWindowDC(Window* w, WindowArea area, const Region* paint) {
    bool own = (w->cls->style & CS_OWNDC) && area == WindowArea::Client;
    if (own && w->ownDC) {
        // BeginPaint of a window with its own context, at every paint: the
        // entry is there already and only its clip changes.
        auto it = FindOpenDC(w->ownDC);
        if (it != OpenDCs().end() && it->window == w) {
            it->area = area;
            it->clipped = paint != nullptr;
            if (paint)
                it->paint = *paint;
            else
                it->paint.Clear();
            ApplyArea(*it);
            return w->ownDC;
        }
    }
    OpenDC d{nullptr, w, area, paint != nullptr, paint ? *paint : Region()};
    int x, y;
    Region visible = AreaOf(d, &x, &y);
    if (own) {
        if (!w->ownDC)
            w->ownDC = CreateScreenDC(w->handle, x, y, visible);
        else
            SetScreenDCArea(w->ownDC, x, y, visible);
        d.dc = w->ownDC;
        auto it = FindOpenDC(d.dc);
        if (it != OpenDCs().end())
            *it = d;
        else if (d.dc)
            OpenDCs().push_back(d);
        return d.dc;
    }
    d.dc = CreateScreenDC(w->handle, x, y, visible);
    if (d.dc)
        OpenDCs().push_back(d);
    return d.dc;
}

int CloseWindowDC(HDC dc) {
    auto it = FindOpenDC(dc);
    if (it == OpenDCs().end())
        return 0;
    if (it->window && dc == it->window->ownDC) {
        // The own context stays; it only loses the paint clip of BeginPaint.
        it->clipped = false;
        it->paint.Clear();
        ApplyArea(*it);
        return 1;
    }
    OpenDCs().erase(it);
    DeleteScreenDC(dc);
    return 1;
}

void RefreshOpenDCs() {
    for (const OpenDC& d : OpenDCs())
        ApplyArea(d);
}

void ForgetWindowDCs(Window* w) {
    auto& dcs = OpenDCs();
    for (size_t i = 0; i < dcs.size();) {
        if (dcs[i].window != w) {
            ++i;
            continue;
        }
        if (dcs[i].dc == w->ownDC) {
            dcs.erase(dcs.begin() + long(i));
            continue;
        }
        // A context the program still holds draws nowhere until it releases it.
        dcs[i].window = nullptr;
        SetScreenDCArea(dcs[i].dc, 0, 0, Region());
        ++i;
    }
    if (w->ownDC)
        DeleteScreenDC(w->ownDC);
    w->ownDC = nullptr;
}

} // namespace win16
