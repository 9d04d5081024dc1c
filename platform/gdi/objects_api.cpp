// The API of GDI objects: stock objects, brushes and pens, selection,
// deletion and GetObject.
#include "device_context.h"
#include "font.h"
#include "gdi_internal.h"
#include "kernel/handles.h"
#include "region_object.h"

#include <cstring>
#include <new>

namespace win16 {
namespace {

uintptr_t Raw(const void* h) {
    return reinterpret_cast<uintptr_t>(h);
}

// Swaps one selected object of the current state for another, keeping the
// use counts right; returns the previous one.
template <class H> H Swap(DeviceContext& dc, H DcState::*slot, H object) {
    AccountSelected(dc, object, +1);
    H old = dc.state.*slot;
    dc.state.*slot = object;
    AccountSelected(dc, old, -1);
    return old;
}

HGDIOBJ SelectBitmap(DeviceContext& dc, HBITMAP h) {
    Bitmap* b = BitmapOf(h);
    if (!b || dc.kind != DcKind::Memory || b->Discarded())
        return nullptr;
    if (b->stock == Stock::No && b->holder && b->holder != &dc)
        return nullptr; // a bitmap lives in one context at a time
    HGDIOBJ old = Swap(dc, &DcState::bitmap, h);
    dc.state.surface = b;
    return old;
}

template <class T> int CopyOut(const T& value, int size, void* buffer) {
    if (!buffer)
        return int(sizeof(T));
    int n = size < int(sizeof(T)) ? size : int(sizeof(T));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, &value, size_t(n));
    return n;
}

template <class T> BOOL Free(uintptr_t raw, HandleKind kind) {
    T* o = static_cast<T*>(HandleGet(raw, kind));
    if (o->stock == Stock::Yes)
        return TRUE; // stock objects stay
    if (o->uses > 0)
        return FALSE; // still selected somewhere
    HandleDelete(raw);
    UntrackHandle(raw);
    delete o;
    return TRUE;
}

} // namespace
} // namespace win16

using namespace win16;

HGDIOBJ WINAPI GetStockObject(int object) {
    return StockObject(object);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    Brush* b = new (std::nothrow) Brush;
    if (b)
        b->color = color;
    return Adopt<HBRUSH>(b, HandleKind::Brush);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb)
        return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(lb->lbColor);
    case BS_NULL:
        return static_cast<HBRUSH>(StockObject(NULL_BRUSH));
    default:
        ReportMissing("CreateBrushIndirect: hatched and pattern brushes");
        return nullptr;
    }
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    if (style != PS_SOLID && style != PS_NULL && style != PS_INSIDEFRAME)
        ReportMissing("CreatePen: dashed and dotted pens");
    if (width > 1)
        ReportMissing("CreatePen: pens wider than one pixel");
    Pen* p = new (std::nothrow) Pen;
    if (p) {
        p->style = style;
        p->width = width;
        p->color = color;
    }
    return Adopt<HPEN>(p, HandleKind::Pen);
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* lp) {
    return lp ? CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HGDIOBJ WINAPI SelectObject(HDC h, HGDIOBJ object) {
    DeviceContext* dc = DcOf(h);
    if (!dc)
        return nullptr;
    switch (HandleKindOf(Raw(object))) {
    case HandleKind::Bitmap:
        return SelectBitmap(*dc, static_cast<HBITMAP>(object));
    case HandleKind::Brush:
        return Swap(*dc, &DcState::brush, static_cast<HBRUSH>(object));
    case HandleKind::Pen:
        return Swap(*dc, &DcState::pen, static_cast<HPEN>(object));
    case HandleKind::Font:
        return Swap(*dc, &DcState::font, static_cast<HFONT>(object));
    case HandleKind::Region: // the clip region; the result is the region's kind
        return reinterpret_cast<HGDIOBJ>(intptr_t(SelectClipRgn(h, static_cast<HRGN>(object))));
    default:
        return nullptr; // palettes go through SelectPalette
    }
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    uintptr_t raw = Raw(object);
    switch (HandleKindOf(raw)) {
    case HandleKind::Bitmap: {
        Bitmap* b = static_cast<Bitmap*>(HandleGet(raw, HandleKind::Bitmap));
        if (b->stock == Stock::No && b->uses == 0)
            ForgetDiscardable(static_cast<HBITMAP>(object));
        return Free<Bitmap>(raw, HandleKind::Bitmap);
    }
    case HandleKind::Brush:
        return Free<Brush>(raw, HandleKind::Brush);
    case HandleKind::Region:
        return Free<RegionObject>(raw, HandleKind::Region);
    case HandleKind::Pen:
        return Free<Pen>(raw, HandleKind::Pen);
    case HandleKind::Font:
        return Free<Font>(raw, HandleKind::Font);
    case HandleKind::Palette: {
        uint32_t id = PaletteOf(static_cast<HPALETTE>(object))->id;
        BOOL done = Free<Palette>(raw, HandleKind::Palette);
        if (done)
            ReleasePaletteEntries(id);
        return done;
    }
    default:
        return FALSE;
    }
}

int WINAPI GetObject(HGDIOBJ object, int size, void* buffer) {
    uintptr_t raw = Raw(object);
    switch (HandleKindOf(raw)) {
    case HandleKind::Bitmap: {
        Bitmap* b = BitmapOf(static_cast<HBITMAP>(object));
        BITMAP bm{};
        bm.bmWidth = SHORT(b->width);
        bm.bmHeight = SHORT(b->height);
        bm.bmWidthBytes = SHORT(b->stride);
        bm.bmPlanes = 1;
        bm.bmBitsPixel = BYTE(BitsPerPixel(b->format));
        return CopyOut(bm, size, buffer);
    }
    case HandleKind::Brush: {
        Brush* b = BrushOf(static_cast<HBRUSH>(object));
        LOGBRUSH lb{UINT(b->style == BrushStyle::Null ? BS_NULL : BS_SOLID), b->color, 0};
        return CopyOut(lb, size, buffer);
    }
    case HandleKind::Pen: {
        Pen* p = PenOf(static_cast<HPEN>(object));
        LOGPEN lp{UINT(p->style), POINT{SHORT(p->width), 0}, p->color};
        return CopyOut(lp, size, buffer);
    }
    case HandleKind::Font:
        return CopyOut(FontOf(static_cast<HFONT>(object))->logfont, size, buffer);
    case HandleKind::Palette: {
        WORD count = WORD(PaletteOf(static_cast<HPALETTE>(object))->entries.size());
        return CopyOut(count, size, buffer);
    }
    default:
        return 0;
    }
}
