// StretchBlt: every destination pixel takes the source pixels its column and
// row stand for. COLORONCOLOR keeps one of them (the one under the pixel's
// centre); BLACKONWHITE and WHITEONBLACK combine all of them with AND or OR,
// so thin black or white lines survive shrinking. A negative extent on
// either side runs that side backwards, which mirrors the picture.
#include "blit.h"
#include "gdi_internal.h"
#include "raster_op.h"

#include <algorithm>
#include <vector>

namespace win16 {
namespace {

struct Span {
    int first = 0, count = 1; // source steps from the start, in the source's direction
};

// The source steps that destination step i of n stands for, out of m.
std::vector<Span> Spans(int n, int m, bool combine) {
    std::vector<Span> spans(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!combine || m <= n) {
            spans[size_t(i)].first = int((int64_t(2 * i + 1) * m) / (int64_t(2) * n));
        } else {
            int a = int(int64_t(i) * m / n), b = int(int64_t(i + 1) * m / n);
            spans[size_t(i)] = Span{a, std::max(1, b - a)};
        }
    }
    return spans;
}

} // namespace
} // namespace win16

using namespace win16;

BOOL WINAPI StretchBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw,
                       int sh, DWORD rop) {
    uint8_t index = RopIndex(rop);
    if (!RopUsesSource(index))
        return PatBlt(hdst, x, y, w, h, rop);
    if (w == sw && h == sh && w > 0 && h > 0)
        return BitBlt(hdst, x, y, w, h, hsrc, sx, sy, rop);
    Transfer t;
    Prepared ready = PrepareTransfer(hdst, hsrc, index, &t);
    if (ready != Prepared::Draw)
        return ready == Prepared::Nothing;
    if (w == 0 || h == 0 || sw == 0 || sh == 0)
        return TRUE;
    DeviceContext *dst = t.dst, *src = t.src;
    const PixelView& dv = t.dv;
    PixelView sv = t.sv;
    const BlitSetup& setup = t.setup;
    int mode = dst->state.stretchMode;
    if (mode == HALFTONE)
        ReportMissing("StretchBlt: HALFTONE (drawn as COLORONCOLOR)");
    bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
    bool useAnd = mode == BLACKONWHITE;
    const Conversion& conv = t.conv;

    int X = dst->ToSurfaceX(x), Y = dst->ToSurfaceY(y);
    int SX = src->ToSurfaceX(sx), SY = src->ToSurfaceY(sy);
    int dxStep = w > 0 ? 1 : -1, dyStep = h > 0 ? 1 : -1;
    int sxStep = sw > 0 ? 1 : -1, syStep = sh > 0 ? 1 : -1;
    AreaCopy copy;
    if (dv.data == sv.data) {
        // Stretching within one surface reads a copy of the source area.
        Rect want{sw > 0 ? SX : SX + sw + 1, sh > 0 ? SY : SY + sh + 1, 0, 0};
        want.right = want.left + std::abs(sw);
        want.bottom = want.top + std::abs(sh);
        Rect from = Intersect(want, Rect{0, 0, sv.width, sv.height});
        if (from.Empty())
            return TRUE;
        if (!CopyArea(sv, from, &copy))
            return FALSE;
        // Source coordinates keep their meaning; pixels outside the copy count as missing.
        sv = copy.view;
        SX -= from.left;
        SY -= from.top;
    }
    int W = std::abs(w), H = std::abs(h);
    if (W > kMaxRow || H > kMaxRow)
        return FALSE;
    std::vector<Span> cols = Spans(W, std::abs(sw), combine),
                      rows = Spans(H, std::abs(sh), combine);
    Rect area{w > 0 ? X : X + w + 1, h > 0 ? Y : Y + h + 1, 0, 0};
    area.right = area.left + W;
    area.bottom = area.top + H;

    uint8_t* line = ScratchRow(0);
    std::vector<uint8_t> valid(static_cast<size_t>(W));
    std::vector<uint8_t> acc(static_cast<size_t>(W));
    // Without combining, each destination pixel reads one source pixel: when
    // every column of a piece finds its source, its rows are gathered
    // through a table of source columns.
    std::vector<int> sourceColumn;
    if (!combine) {
        sourceColumn.resize(static_cast<size_t>(W));
        for (int i = 0; i < W; ++i)
            sourceColumn[size_t(i)] = SX + cols[size_t(i)].first * sxStep;
    }
    ForEachClipRect(*dst, area, [&](const Rect& r) {
        int n = r.Width();
        if (!combine) {
            const int first = (r.left - X) * dxStep, step = dxStep;
            bool inside = true;
            for (int i = 0, j = first; i < n && inside; ++i, j += step)
                inside = sourceColumn[size_t(j)] >= 0 && sourceColumn[size_t(j)] < sv.width;
            if (inside) {
                for (int yy = r.top; yy < r.bottom; ++yy) {
                    int srcY = SY + rows[size_t((yy - Y) * dyStep)].first * syStep;
                    if (srcY < 0 || srcY >= sv.height)
                        continue;
                    if (sv.format == PixelFormat::Indexed8) {
                        const uint8_t* from = sv.Row(srcY);
                        for (int i = 0, j = first; i < n; ++i, j += step)
                            line[i] = from[sourceColumn[size_t(j)]];
                    } else {
                        for (int i = 0, j = first; i < n; ++i, j += step)
                            line[i] = ReadPixel(sv, sourceColumn[size_t(j)], srcY);
                    }
                    if (!conv.identity)
                        for (int i = 0; i < n; ++i)
                            line[i] = conv.table[line[i]];
                    CombineRow(setup, dv, r.left, yy, line, n);
                }
                return;
            }
        }
        for (int yy = r.top; yy < r.bottom; ++yy) {
            const Span& rs = rows[size_t((yy - Y) * dyStep)];
            bool any = false;
            for (int k = 0; k < rs.count; ++k) {
                int srcY = SY + (rs.first + k) * syStep;
                if (srcY < 0 || srcY >= sv.height)
                    continue;
                for (int xx = r.left; xx < r.right; ++xx) {
                    const Span& cs = cols[size_t((xx - X) * dxStep)];
                    int i = xx - r.left;
                    for (int c = 0; c < cs.count; ++c) {
                        int srcX = SX + (cs.first + c) * sxStep;
                        if (srcX < 0 || srcX >= sv.width)
                            continue;
                        uint8_t v = ReadPixel(sv, srcX, srcY);
                        v = conv.identity ? v : conv.table[v];
                        if (!valid[size_t(i)])
                            acc[size_t(i)] = v;
                        else
                            acc[size_t(i)] = useAnd ? acc[size_t(i)] & v : acc[size_t(i)] | v;
                        valid[size_t(i)] = 1;
                    }
                }
                any = true;
            }
            if (!any)
                continue;
            // Write the runs of pixels that found a source pixel.
            int i = 0;
            while (i < n) {
                if (!valid[size_t(i)]) {
                    ++i;
                    continue;
                }
                int start = i;
                while (i < n && valid[size_t(i)]) {
                    line[i - start] = acc[size_t(i)];
                    valid[size_t(i)] = 0;
                    ++i;
                }
                CombineRow(setup, dv, r.left + start, yy, line, i - start);
            }
        }
    });
    return TRUE;
}
