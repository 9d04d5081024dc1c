// Device contexts inside the layer: the screen contexts USER asks for, memory
// contexts, state bookkeeping and clipping.
#include "device_context.h"

#include "font.h"
#include "gdi_internal.h"
#include "kernel/handles.h"
#include "screen_dc.h"

#include <new>

namespace win16 {

DcState DefaultDcState(DcKind kind) {
    DcState s;
    s.brush = static_cast<HBRUSH>(StockObject(WHITE_BRUSH));
    s.pen = static_cast<HPEN>(StockObject(BLACK_PEN));
    s.font = static_cast<HFONT>(StockObject(SYSTEM_FONT));
    s.palette = DefaultPalette();
    if (kind == DcKind::Memory) {
        s.bitmap = DefaultBitmap();
        s.surface = BitmapOf(s.bitmap);
    }
    return s;
}

Region ClipOf(const DeviceContext& dc) {
    Region r;
    if (dc.kind == DcKind::Screen) {
        r = dc.visible;
        r.Intersect(Rect{0, 0, TheScreen().width, TheScreen().height});
    } else {
        PixelView t = TargetOf(dc);
        r = Region(Rect{0, 0, t.width, t.height});
    }
    if (dc.state.clipped) {
        Region c = dc.state.clip;
        c.Offset(dc.originX, dc.originY);
        r.Intersect(c);
    }
    return r;
}

void MarkScreenDirty(const Rect& r) {
    TheScreen().MarkDirty(r);
}

namespace {

template <class T> void Use(HGDIOBJ h, HandleKind kind, int delta) {
    if (T* o = static_cast<T*>(HandleGet(reinterpret_cast<uintptr_t>(h), kind)))
        o->uses += delta;
}

void Account(DeviceContext& dc, const DcState& s, int delta) {
    AccountSelected(dc, s.brush, delta);
    AccountSelected(dc, s.pen, delta);
    AccountSelected(dc, s.font, delta);
    Use<Palette>(s.palette, HandleKind::Palette, delta);
    AccountSelected(dc, s.bitmap, delta);
}

} // namespace

void AccountSelected(DeviceContext&, HBRUSH brush, int delta) {
    Use<Brush>(brush, HandleKind::Brush, delta);
}
void AccountSelected(DeviceContext&, HPEN pen, int delta) {
    Use<Pen>(pen, HandleKind::Pen, delta);
}
void AccountSelected(DeviceContext&, HFONT font, int delta) {
    Use<Font>(font, HandleKind::Font, delta);
}
void AccountSelected(DeviceContext& dc, HBITMAP bitmap, int delta) {
    if (Bitmap* b = BitmapOf(bitmap)) {
        b->uses += delta;
        if (b->stock == Stock::No)
            b->holder = b->uses > 0 ? &dc : nullptr;
    }
}

void RetainState(DeviceContext& dc, const DcState& s) {
    Account(dc, s, +1);
}
void ReleaseState(DeviceContext& dc, const DcState& s) {
    Account(dc, s, -1);
}

HDC NewDc(DcKind kind) {
    DeviceContext* dc = new (std::nothrow) DeviceContext;
    if (!dc)
        return nullptr;
    uintptr_t h = HandleNew(HandleKind::Dc, dc);
    if (!h) {
        delete dc;
        return nullptr;
    }
    TrackHandle(h);
    dc->kind = kind;
    dc->handle = reinterpret_cast<HDC>(h);
    dc->state = DefaultDcState(kind);
    RetainState(*dc, dc->state);
    return dc->handle;
}

void FreeDc(DeviceContext* dc) {
    ReleaseState(*dc, dc->state);
    for (const DcState& s : dc->saved)
        ReleaseState(*dc, s);
    HandleDelete(reinterpret_cast<uintptr_t>(dc->handle));
    UntrackHandle(reinterpret_cast<uintptr_t>(dc->handle));
    delete dc;
}

HDC CreateScreenDC(HWND owner, int originX, int originY, const Region& visible) {
    HDC h = NewDc(DcKind::Screen);
    if (DeviceContext* dc = DcOf(h)) {
        dc->owner = owner;
        dc->originX = originX;
        dc->originY = originY;
        dc->visible = visible;
    }
    return h;
}

void SetScreenDCArea(HDC h, int originX, int originY, const Region& visible) {
    DeviceContext* dc = DcOf(h);
    if (!dc || dc->kind != DcKind::Screen)
        return;
    dc->originX = originX;
    dc->originY = originY;
    dc->visible = visible;
}

void ResetDCState(HDC h) {
    DeviceContext* dc = DcOf(h);
    if (!dc)
        return;
    ReleaseState(*dc, dc->state);
    for (const DcState& s : dc->saved)
        ReleaseState(*dc, s);
    dc->saved.clear();
    dc->state = DefaultDcState(dc->kind);
    RetainState(*dc, dc->state);
}

HWND ScreenDCOwner(HDC h) {
    DeviceContext* dc = DcOf(h);
    return dc && dc->kind == DcKind::Screen ? dc->owner : nullptr;
}

void DeleteScreenDC(HDC h) {
    DeviceContext* dc = DcOf(h);
    if (dc && dc->kind == DcKind::Screen)
        FreeDc(dc);
}

} // namespace win16
