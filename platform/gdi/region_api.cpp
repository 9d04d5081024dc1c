// The API of regions: rectangular regions, their combinations, queries, and
// clip regions of device contexts.
#include "device_context.h"
#include "region_object.h"

#include <new>
#include <utility>

namespace win16 {

namespace {

int Complexity(const Region& r) {
    if (r.Empty())
        return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Rect Normalized(int left, int top, int right, int bottom) {
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return Rect{left, top, right, bottom};
}

} // namespace

Region* RegionOf(HRGN h) {
    RegionObject* o = HandleObject<RegionObject>(h, HandleKind::Region);
    return o ? &o->region : nullptr;
}

HRGN NewRegion(const Region& region) {
    RegionObject* o = new (std::nothrow) RegionObject;
    if (o)
        o->region = region;
    return Adopt<HRGN>(o, HandleKind::Region);
}

} // namespace win16

using namespace win16;

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    return NewRegion(Region(Normalized(left, top, right, bottom)));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* r) {
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

void WINAPI SetRectRgn(HRGN h, int left, int top, int right, int bottom) {
    if (Region* r = RegionOf(h))
        *r = Region(Normalized(left, top, right, bottom));
}

int WINAPI CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    Region* d = RegionOf(dest);
    Region* ra = RegionOf(a);
    Region* rb = RegionOf(b);
    if (!d || !ra || (mode != RGN_COPY && !rb))
        return ERROR;
    Region result = *ra;
    switch (mode) {
    case RGN_AND:
        result.Intersect(*rb);
        break;
    case RGN_OR:
        result.Add(*rb);
        break;
    case RGN_XOR: {
        Region both = *ra;
        both.Intersect(*rb);
        result.Add(*rb);
        result.Subtract(both);
        break;
    }
    case RGN_DIFF:
        result.Subtract(*rb);
        break;
    case RGN_COPY:
        break;
    default:
        return ERROR;
    }
    *d = result;
    return Complexity(*d);
}

int WINAPI OffsetRgn(HRGN h, int x, int y) {
    Region* r = RegionOf(h);
    if (!r)
        return ERROR;
    r->Offset(x, y);
    return Complexity(*r);
}

int WINAPI GetRgnBox(HRGN h, LPRECT rect) {
    Region* r = RegionOf(h);
    if (!r || !rect)
        return ERROR;
    Rect b = r->Bounds();
    *rect = RECT{SHORT(b.left), SHORT(b.top), SHORT(b.right), SHORT(b.bottom)};
    return Complexity(*r);
}

BOOL WINAPI PtInRegion(HRGN h, int x, int y) {
    Region* r = RegionOf(h);
    return r && r->Contains(x, y);
}

BOOL WINAPI RectInRegion(HRGN h, const RECT* rect) {
    Region* r = RegionOf(h);
    if (!r || !rect)
        return FALSE;
    Region part = *r;
    part.Intersect(Normalized(rect->left, rect->top, rect->right, rect->bottom));
    return !part.Empty();
}

BOOL WINAPI EqualRgn(HRGN a, HRGN b) {
    Region* ra = RegionOf(a);
    Region* rb = RegionOf(b);
    return ra && rb && *ra == *rb;
}

int WINAPI SelectClipRgn(HDC h, HRGN region) {
    DeviceContext* dc = DcOf(h);
    if (!dc)
        return ERROR;
    if (!region) {
        dc->state.clipped = false;
        dc->state.clip.Clear();
        return Complexity(ClipOf(*dc));
    }
    Region* r = RegionOf(region);
    if (!r)
        return ERROR;
    // A clip region is in device units of the context, as in Windows.
    dc->state.clip = *r;
    dc->state.clipped = true;
    return Complexity(ClipOf(*dc));
}

BOOL WINAPI FillRgn(HDC h, HRGN region, HBRUSH brush) {
    DeviceContext* dc = DcOf(h);
    Region* r = RegionOf(region);
    if (!dc || !r || !BrushOf(brush))
        return FALSE;
    HGDIOBJ old = SelectObject(h, brush);
    for (const Rect& piece : r->Rects())
        PatBlt(h, piece.left, piece.top, piece.Width(), piece.Height(), PATCOPY);
    SelectObject(h, old);
    return TRUE;
}
