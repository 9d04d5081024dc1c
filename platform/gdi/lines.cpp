// Lines with the selected pen: MoveTo, LineTo, Polyline and the outline of
// Rectangle. A line covers its first point and stops one pixel short of its
// last, so that polylines draw every joint once; the pen's colour is
// combined with the destination by the context's binary raster operation.
#include "blit.h"
#include "color_map.h"
#include "raster_op.h"

#include <cstdlib>
#include <utility>

namespace win16 {
namespace {

DWORD PackPoint(int x, int y) {
    return DWORD(MAKELONG(WORD(x), WORD(y)));
}

// The ternary index that does to (pen, destination) what binary mode r2 does.
uint8_t TernaryOfBinary(int r2) {
    int table = r2 - 1; // bit (P * 2 + D) of the binary truth table
    uint8_t index = 0;
    for (int m = 0; m < 8; ++m)
        if (table & (1 << (((m >> 2) & 1) * 2 + (m & 1))))
            index |= uint8_t(1 << m);
    return index;
}

struct PenDraw {
    DeviceContext& dc;
    PixelView target;
    Region clip;
    uint8_t index;
    uint8_t pen;
    uint8_t mask;
    Rect touched;

    void Plot(int x, int y) {
        if (!clip.Contains(x, y))
            return;
        uint8_t d = ReadPixel(target, x, y);
        WritePixel(target, x, y, RopPixel(index, pen, 0, d) & mask);
        touched = Bounds(touched, Rect{x, y, x + 1, y + 1});
    }

    // Bresenham from (x0, y0) up to but not including (x1, y1), in target pixels.
    void Line(int x0, int y0, int x1, int y1) {
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        while (x0 != x1 || y0 != y1) {
            Plot(x0, y0);
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
};

// Draws with the pen; false when the context is bad. A null pen draws nothing.
template <class F> BOOL WithPen(HDC h, F&& draw) {
    DeviceContext* dc = DcOf(h);
    if (!dc)
        return FALSE;
    Pen* pen = PenOf(dc->state.pen);
    PixelView t = TargetOf(*dc);
    if (!pen || !t.data)
        return FALSE;
    if (pen->style == PS_NULL)
        return TRUE;
    PenDraw p{*dc,
              t,
              ClipOf(*dc),
              TernaryOfBinary(dc->state.rop2),
              PixelFor(*dc, pen->color, t.format),
              WhiteValue(t.format),
              Rect{}};
    draw(p);
    if (IsScreen(*dc) && !p.touched.Empty())
        MarkScreenDirty(p.touched);
    return TRUE;
}

} // namespace
} // namespace win16

using namespace win16;

DWORD WINAPI MoveTo(HDC h, int x, int y) {
    DeviceContext* dc = DcOf(h);
    if (!dc)
        return 0;
    DWORD old = PackPoint(dc->state.penX, dc->state.penY);
    dc->state.penX = x;
    dc->state.penY = y;
    return old;
}

BOOL WINAPI MoveToEx(HDC h, int x, int y, LPPOINT previous) {
    DeviceContext* dc = DcOf(h);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = POINT{SHORT(dc->state.penX), SHORT(dc->state.penY)};
    MoveTo(h, x, y);
    return TRUE;
}

DWORD WINAPI GetCurrentPosition(HDC h) {
    DeviceContext* dc = DcOf(h);
    return dc ? PackPoint(dc->state.penX, dc->state.penY) : 0;
}

BOOL WINAPI LineTo(HDC h, int x, int y) {
    BOOL ok = WithPen(h, [&](PenDraw& p) {
        p.Line(p.dc.ToSurfaceX(p.dc.state.penX), p.dc.ToSurfaceY(p.dc.state.penY),
               p.dc.ToSurfaceX(x), p.dc.ToSurfaceY(y));
    });
    if (ok)
        MoveTo(h, x, y);
    return ok;
}

BOOL WINAPI Polyline(HDC h, const POINT* points, int count) {
    if (!points || count < 2)
        return FALSE;
    return WithPen(h, [&](PenDraw& p) {
        for (int i = 1; i < count; ++i)
            p.Line(p.dc.ToSurfaceX(points[i - 1].x), p.dc.ToSurfaceY(points[i - 1].y),
                   p.dc.ToSurfaceX(points[i].x), p.dc.ToSurfaceY(points[i].y));
    });
}

BOOL WINAPI Rectangle(HDC h, int left, int top, int right, int bottom) {
    DeviceContext* dc = DcOf(h);
    if (!dc)
        return FALSE;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    Pen* pen = PenOf(dc->state.pen);
    bool outline = pen && pen->style != PS_NULL;
    int inset = outline ? 1 : 0;
    Brush* brush = BrushOf(dc->state.brush);
    if (brush && brush->style != BrushStyle::Null && right - left > 2 * inset &&
        bottom - top > 2 * inset)
        PatBlt(h, left + inset, top + inset, right - left - 2 * inset - (outline ? 0 : 1),
               bottom - top - 2 * inset - (outline ? 0 : 1), PATCOPY);
    if (!outline || right - left < 1 || bottom - top < 1)
        return TRUE;
    POINT corners[5] = {{SHORT(left), SHORT(top)},
                        {SHORT(right - 1), SHORT(top)},
                        {SHORT(right - 1), SHORT(bottom - 1)},
                        {SHORT(left), SHORT(bottom - 1)},
                        {SHORT(left), SHORT(top)}};
    return Polyline(h, corners, 5);
}
