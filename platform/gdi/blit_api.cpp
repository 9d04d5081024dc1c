// BitBlt and PatBlt at the API boundary, with the short road of the
// transfers nearly every frame is made of: the stage composing its back
// buffer (masks ANDed, pictures ORed, backgrounds filled) and copying it to
// the screen through the paint's clip. Both sides 8-bit, an operation with
// a loop of its own: the contexts are read in place, nothing is copied or
// converted, and the rows of each clip piece go to the loop in one call. Everything else takes
// the general road (blit.cpp), which gives the same pixels.
#include "blit.h"

#include "color_map.h"
#include "raster_op.h"

#include <algorithm>
#include <cstring>

using namespace win16;

namespace {

// The pixel value of a fill on an 8-bit target, or -1 when the operation is
// no plain fill or its brush is not a solid one.
int FillValue(const DeviceContext& dc, uint8_t index) {
    switch (index) {
    case 0x00: // BLACKNESS
        return 0;
    case 0xFF: // WHITENESS
        return 0xFF;
    case 0xF0:   // PATCOPY
    case 0x0F: { // its inverse
        Brush* b = BrushOf(dc.state.brush);
        if (!b || b->style != BrushStyle::Solid)
            return -1;
        uint8_t p = PixelFor(dc, b->color, PixelFormat::Indexed8);
        return index == 0xF0 ? p : uint8_t(~p);
    }
    default:
        return -1;
    }
}

} // namespace

BOOL WINAPI PatBlt(HDC h, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = DcOf(h);
    uint8_t index = RopIndex(rop);
    if (!dc || RopUsesSource(index))
        return FALSE;
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    PixelView t = TargetOf(*dc);
    int fill;
    if (t.format != PixelFormat::Indexed8 || !t.data || (fill = FillValue(*dc, index)) < 0)
        return PatBltGeneral(dc, x, y, width, height, index);
    int X = dc->ToSurfaceX(x), Y = dc->ToSurfaceY(y);
    ForEachClipRect(*dc, t, Rect{X, Y, X + width, Y + height}, [&](const Rect& r) {
        uint8_t* p = t.Row(r.top) + r.left;
        size_t n = size_t(r.Width());
        for (int row = r.top; row < r.bottom; ++row, p += t.stride)
            std::memset(p, fill, n);
    });
    return TRUE;
}

namespace {

// BitBlt for everything but the shortest road: the fills, the short road's
// part that iterates the clip pieces for 8-bit targets, and blit.cpp's
// general road behind it. Out of line and with BitBlt's own arguments, so
// that the shortest road passes it on with a jump and keeps nothing for it.
[[gnu::noinline]] BOOL OtherBitBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc,
                                   int srcX, int srcY, DWORD rop) {
    uint8_t index = RopIndex(rop);
    if (!RopUsesSource(index))
        return PatBlt(hdst, x, y, width, height, rop);
    if (width < 0 || height < 0)
        return FALSE;
    DeviceContext *dst = DcOf(hdst), *src = DcOf(hsrc);
    if (!dst || !src)
        return FALSE;
    RowOp op =
        RopUsesPattern(index) || dst->state.bkMode == NEWTRANSPARENT ? nullptr : FastRowOp(index);
    PixelView dv, sv;
    // One surface on both sides needs the general road's copy of the source.
    if (!op || (dv = TargetOf(*dst)).format != PixelFormat::Indexed8 ||
        (sv = TargetOf(*src)).format != PixelFormat::Indexed8 || !dv.data || !sv.data ||
        dv.data == sv.data)
        return BitBltGeneral(hdst, x, y, width, height, hsrc, srcX, srcY, index);
    int X = dst->ToSurfaceX(x), Y = dst->ToSurfaceY(y);
    int dx = src->ToSurfaceX(srcX) - X, dy = src->ToSurfaceY(srcY) - Y; // source = dest + (dx, dy)
    Rect area =
        Intersect(Rect{X, Y, X + width, Y + height}, Rect{-dx, -dy, sv.width - dx, sv.height - dy});
    ForEachClipRect(*dst, dv, area, [&](const Rect& r) {
        op(dv.Row(r.top) + r.left, dv.stride, sv.Row(r.top + dy) + r.left + dx, sv.stride,
           r.Width(), r.Height(), 0);
    });
    return TRUE;
}

// The 8-bit bitmap of a memory context, or null for anything else.
inline const Bitmap* Plain8(const DeviceContext* dc) {
    const Bitmap* b = dc->kind == DcKind::Memory ? dc->state.surface : nullptr;
    return b && b->format == PixelFormat::Indexed8 && b->bits ? b : nullptr;
}

} // namespace

BOOL WINAPI BitBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY,
                   DWORD rop) {
    // The shortest road, a bitmap onto another without a clip region (the
    // stage composing its back buffer): one rectangle, and the loop's call
    // last, so that it is a jump. On short blocks the stores of a frame of
    // its own would wait behind the previous block's stores.
    DeviceContext *dst = DcOf(hdst), *src = DcOf(hsrc);
    const Bitmap *db, *sb;
    SourceOp op;
    if (!dst || !src || dst->state.clipped || dst->state.bkMode == NEWTRANSPARENT ||
        !(db = Plain8(dst)) || !(sb = Plain8(src)) || db == sb || width < 0 || height < 0 ||
        !(op = SourceOpFor(RopIndex(rop))))
        return OtherBitBlt(hdst, x, y, width, height, hsrc, srcX, srcY, rop);
    // The block cut to both bitmaps, its corners moved together.
    int X = dst->ToSurfaceX(x), Y = dst->ToSurfaceY(y);
    int sx = src->ToSurfaceX(srcX), sy = src->ToSurfaceY(srcY);
    int cut = std::max(std::max(-X, -sx), 0);
    X += cut, sx += cut, width -= cut;
    cut = std::max(std::max(-Y, -sy), 0);
    Y += cut, sy += cut, height -= cut;
    width = std::min(width, std::min(db->width - X, sb->width - sx));
    height = std::min(height, std::min(db->height - Y, sb->height - sy));
    if (width <= 0 || height <= 0)
        return TRUE;
    return op(db->bits + std::ptrdiff_t(Y) * db->stride + X, db->stride,
              sb->bits + std::ptrdiff_t(sy) * sb->stride + sx, sb->stride, width, height);
}
