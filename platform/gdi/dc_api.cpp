// The API of device contexts: creation of memory contexts, saving and
// restoring state, the colour and mode settings, origins and clipping.
#include "device_context.h"
#include "gdi_internal.h"

#include <utility>

namespace win16 {
namespace {

DWORD PackPoint(int x, int y) {
    return DWORD(MAKELONG(WORD(x), WORD(y)));
}

// How a clip region looks to the caller: empty, one rectangle or more.
int Complexity(const Region& r) {
    if (r.Empty())
        return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The rectangle in the context's device coordinates (before its origin).
Rect DeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom) {
    int dx = dc.state.viewportX - dc.state.windowX, dy = dc.state.viewportY - dc.state.windowY;
    Rect r{left + dx, top + dy, right + dx, bottom + dy};
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    return r;
}

// The area a context could draw on without a clip region, in its device coordinates.
Region UnclippedArea(const DeviceContext& dc) {
    DeviceContext copy;
    copy.kind = dc.kind;
    copy.visible = dc.visible;
    copy.state.bitmap = dc.state.bitmap;
    copy.state.surface = dc.state.surface;
    Region r = ClipOf(copy);
    r.Offset(-dc.originX, -dc.originY);
    return r;
}

template <class T, class F> T WithDc(HDC h, T failure, F&& f) {
    DeviceContext* dc = DcOf(h);
    return dc ? f(*dc) : failure;
}

} // namespace
} // namespace win16

using namespace win16;

HDC WINAPI CreateCompatibleDC(HDC dc) {
    if (dc && !DcOf(dc))
        return nullptr;
    return NewDc(DcKind::Memory);
}

BOOL WINAPI DeleteDC(HDC h) {
    DeviceContext* dc = DcOf(h);
    if (!dc || dc->kind != DcKind::Memory)
        return FALSE; // screen contexts go back through ReleaseDC
    FreeDc(dc);
    return TRUE;
}

int WINAPI SaveDC(HDC h) {
    return WithDc(h, 0, [](DeviceContext& dc) {
        dc.saved.push_back(dc.state);
        RetainState(dc, dc.state);
        return int(dc.saved.size());
    });
}

BOOL WINAPI RestoreDC(HDC h, int level) {
    return WithDc(h, BOOL(FALSE), [level](DeviceContext& dc) {
        int n = level < 0 ? int(dc.saved.size()) + 1 + level : level;
        if (n < 1 || n > int(dc.saved.size()))
            return BOOL(FALSE);
        ReleaseState(dc, dc.state);
        for (size_t i = size_t(n); i < dc.saved.size(); ++i)
            ReleaseState(dc, dc.saved[i]);
        dc.state = dc.saved[size_t(n - 1)];
        dc.saved.resize(size_t(n - 1));
        return BOOL(TRUE);
    });
}

COLORREF WINAPI SetTextColor(HDC h, COLORREF c) {
    return WithDc(h, COLORREF(CLR_INVALID),
                  [c](DeviceContext& dc) { return std::exchange(dc.state.textColor, c); });
}
COLORREF WINAPI GetTextColor(HDC h) {
    return WithDc(h, COLORREF(CLR_INVALID), [](DeviceContext& dc) { return dc.state.textColor; });
}
COLORREF WINAPI SetBkColor(HDC h, COLORREF c) {
    return WithDc(h, COLORREF(CLR_INVALID),
                  [c](DeviceContext& dc) { return std::exchange(dc.state.bkColor, c); });
}
COLORREF WINAPI GetBkColor(HDC h) {
    return WithDc(h, COLORREF(CLR_INVALID), [](DeviceContext& dc) { return dc.state.bkColor; });
}

int WINAPI SetBkMode(HDC h, int mode) {
    if (mode < TRANSPARENT || mode > NEWTRANSPARENT)
        return 0;
    return WithDc(h, 0, [mode](DeviceContext& dc) { return std::exchange(dc.state.bkMode, mode); });
}
int WINAPI GetBkMode(HDC h) {
    return WithDc(h, 0, [](DeviceContext& dc) { return dc.state.bkMode; });
}

int WINAPI SetStretchBltMode(HDC h, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return WithDc(h, 0,
                  [mode](DeviceContext& dc) { return std::exchange(dc.state.stretchMode, mode); });
}
int WINAPI GetStretchBltMode(HDC h) {
    return WithDc(h, 0, [](DeviceContext& dc) { return dc.state.stretchMode; });
}

int WINAPI SetROP2(HDC h, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return WithDc(h, 0, [mode](DeviceContext& dc) { return std::exchange(dc.state.rop2, mode); });
}
int WINAPI GetROP2(HDC h) {
    return WithDc(h, 0, [](DeviceContext& dc) { return dc.state.rop2; });
}

UINT WINAPI SetTextAlign(HDC h, UINT align) {
    return WithDc(h, UINT(0),
                  [align](DeviceContext& dc) { return std::exchange(dc.state.textAlign, align); });
}
UINT WINAPI GetTextAlign(HDC h) {
    return WithDc(h, UINT(0), [](DeviceContext& dc) { return dc.state.textAlign; });
}

DWORD WINAPI SetViewportOrg(HDC h, int x, int y) {
    return WithDc(h, DWORD(0), [x, y](DeviceContext& dc) {
        DWORD old = PackPoint(dc.state.viewportX, dc.state.viewportY);
        dc.state.viewportX = SHORT(x);
        dc.state.viewportY = SHORT(y);
        return old;
    });
}
DWORD WINAPI GetViewportOrg(HDC h) {
    return WithDc(h, DWORD(0), [](DeviceContext& dc) {
        return PackPoint(dc.state.viewportX, dc.state.viewportY);
    });
}
DWORD WINAPI SetWindowOrg(HDC h, int x, int y) {
    return WithDc(h, DWORD(0), [x, y](DeviceContext& dc) {
        DWORD old = PackPoint(dc.state.windowX, dc.state.windowY);
        dc.state.windowX = SHORT(x);
        dc.state.windowY = SHORT(y);
        return old;
    });
}
DWORD WINAPI GetWindowOrg(HDC h) {
    return WithDc(h, DWORD(0),
                  [](DeviceContext& dc) { return PackPoint(dc.state.windowX, dc.state.windowY); });
}
DWORD WINAPI GetDCOrg(HDC h) {
    return WithDc(h, DWORD(0), [](DeviceContext& dc) { return PackPoint(dc.originX, dc.originY); });
}

int WINAPI IntersectClipRect(HDC h, int left, int top, int right, int bottom) {
    return WithDc(h, int(ERROR), [&](DeviceContext& dc) {
        Rect r = DeviceRect(dc, left, top, right, bottom);
        if (dc.state.clipped)
            dc.state.clip.Intersect(r);
        else
            dc.state.clip = Region(r);
        dc.state.clipped = true;
        return Complexity(ClipOf(dc));
    });
}

int WINAPI ExcludeClipRect(HDC h, int left, int top, int right, int bottom) {
    return WithDc(h, int(ERROR), [&](DeviceContext& dc) {
        if (!dc.state.clipped)
            dc.state.clip = UnclippedArea(dc);
        dc.state.clip.Subtract(DeviceRect(dc, left, top, right, bottom));
        dc.state.clipped = true;
        return Complexity(ClipOf(dc));
    });
}

int WINAPI GetClipBox(HDC h, LPRECT rect) {
    return WithDc(h, int(ERROR), [rect](DeviceContext& dc) {
        Region clip = ClipOf(dc);
        Rect b = clip.Bounds();
        if (rect) {
            int dx = dc.originX + dc.state.viewportX - dc.state.windowX;
            int dy = dc.originY + dc.state.viewportY - dc.state.windowY;
            if (b.Empty())
                *rect = RECT{0, 0, 0, 0};
            else
                *rect = RECT{SHORT(b.left - dx), SHORT(b.top - dy), SHORT(b.right - dx),
                             SHORT(b.bottom - dy)};
        }
        return Complexity(clip);
    });
}
