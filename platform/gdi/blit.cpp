// The general road of BitBlt and PatBlt, and the row combination every
// transfer ends in.
//
// The road of a transfer: map both rectangles to target pixels, cut the
// destination to where the source has pixels, intersect with the clip, and
// work row by row. 8-bit to 8-bit transfers without transparency run on the
// rows in place, monochrome sources onto colour expand into the operation
// directly (mono_source.h); every other pair unpacks to one byte per pixel
// first.
#include "blit.h"

#include "color_map.h"
#include "mono_source.h"
#include "raster_op.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace win16 {

namespace {
alignas(64) uint8_t scratch[3][kMaxRow];
} // namespace

uint8_t* ScratchRow(int which) {
    return scratch[which];
}

void MakeConversion(const DeviceContext& src, PixelFormat sf, const DeviceContext& dst,
                    PixelFormat df, Conversion* out) {
    Conversion& c = *out;
    c.identity = true;
    if (sf == df)
        return;
    std::memset(c.table, 0, sizeof c.table);
    c.identity = false;
    if (sf == PixelFormat::Mono1) {
        c.table[0] = PixelFor(dst, dst.state.textColor, df);
        c.table[1] = PixelFor(dst, dst.state.bkColor, df);
    } else if (df == PixelFormat::Mono1) {
        uint8_t key = PixelFor(src, src.state.bkColor, sf);
        for (int v = 0; v < 256; ++v)
            c.table[v] = v == key ? 1 : 0;
    } else {
        for (int v = 0; v <= WhiteValue(sf); ++v)
            c.table[v] = PixelFor(dst, ColorRefOf(ColorOfPixel(sf, uint8_t(v))), df);
    }
}

// The pixel value NEWTRANSPARENT leaves out. Programs set the background
// colour from GetPixel of the picture, which on the 8-bit screen may be any
// system-palette colour; an exact system entry is taken before the nearest
// static colour, so that the round trip keeps the key.
uint8_t TransparentKey(const DeviceContext& dst, PixelFormat f) {
    COLORREF bk = dst.state.bkColor;
    if (f == PixelFormat::Indexed8 && (bk >> 24) == 0) {
        Rgb want = RgbOf(bk);
        const Screen& screen = TheScreen();
        uint8_t nearest = PixelFor(dst, bk, f);
        if (screen.format == PixelFormat::Indexed8 && !(screen.palette[nearest] == want))
            for (int i = 0; i < 256; ++i)
                if (screen.palette[i] == want)
                    return uint8_t(i);
        return nearest;
    }
    return PixelFor(dst, bk, f);
}

bool MakeBlitSetup(const DeviceContext& dst, PixelFormat f, uint8_t index, bool usesSource,
                   BlitSetup* s) {
    s->index = index;
    s->mask = WhiteValue(f);
    s->bits = uint8_t(BitsPerPixel(f));
    if (RopUsesPattern(index)) {
        Brush* b = BrushOf(dst.state.brush);
        if (!b || b->style == BrushStyle::Null)
            return false;
        s->pattern = PixelFor(dst, b->color, f);
        s->packedPattern = s->pattern;
        for (int shift = s->bits; shift < 8; shift *= 2)
            s->packedPattern = uint8_t(s->packedPattern | s->packedPattern << shift);
    }
    s->transparent = usesSource && dst.state.bkMode == NEWTRANSPARENT;
    if (s->transparent)
        s->key = TransparentKey(dst, f);
    return true;
}

void CombineRow(const BlitSetup& s, const PixelView& dst, int x, int y, const uint8_t* src, int n) {
    bool direct = dst.format == PixelFormat::Indexed8;
    uint8_t* d = direct ? dst.Row(y) + x : ScratchRow(2);
    if (!direct && (RopUsesDest(s.index) || s.transparent))
        UnpackRow(dst, x, y, n, d);
    if (s.transparent) {
        uint8_t* r = ScratchRow(1);
        std::memcpy(r, d, size_t(n));
        RopRow(s.index, r, src, s.pattern, n, s.mask);
        for (int i = 0; i < n; ++i)
            if (src[i] != s.key)
                d[i] = r[i];
    } else {
        RopRow(s.index, d, src, s.pattern, n, s.mask);
    }
    if (!direct)
        PackRow(dst, x, y, n, d);
}

void CombinePackedRow(const BlitSetup& s, const PixelView& dst, int x, int y, const uint8_t* src,
                      int n) {
    // Shifts instead of divisions: this runs once per row.
    int bits = s.bits, perByteShift = bits == 1 ? 3 : 1, inByte = (1 << perByteShift) - 1;
    uint8_t pattern = s.packedPattern;
    int end = x + n - 1;
    uint8_t* d = dst.Row(y) + (x >> perByteShift);
    int bytes = (end >> perByteShift) - (x >> perByteShift) + 1;
    uint8_t first = uint8_t(0xFF >> ((x & inByte) * bits));
    uint8_t last = uint8_t(0xFF << (8 - ((end & inByte) + 1) * bits));
    // The whole row in one pass, then the bits beyond both ends put back.
    uint8_t keepFirst = d[0], keepLast = d[bytes - 1];
    RopRow(s.index, d, src, pattern, bytes, 0xFF);
    if (bytes == 1) {
        uint8_t m = first & last;
        d[0] = uint8_t((keepFirst & ~m) | (d[0] & m));
        return;
    }
    d[0] = uint8_t((keepFirst & ~first) | (d[0] & first));
    d[bytes - 1] = uint8_t((keepLast & ~last) | (d[bytes - 1] & last));
}

void ShiftBits(const uint8_t* src, int srcBit, int outBit, int nbits, uint8_t* out) {
    int firstByte = srcBit >> 3, lastByte = (srcBit + nbits - 1) >> 3;
    auto at = [&](int i) { return i < firstByte || i > lastByte ? 0 : int(src[i]); };
    int delta = srcBit - outBit; // source bit of out's bit 0
    int outBytes = (outBit + nbits + 7) >> 3;
    int shift = delta & 7, base = delta >> 3; // floor division, also for negative deltas
    if (shift == 0) {
        for (int j = 0; j < outBytes; ++j)
            out[j] = uint8_t(at(base + j));
        return;
    }
    // Output bytes whose two source bytes both lie inside need no checks.
    int inner0 = std::max(0, firstByte - base), inner1 = std::min(outBytes, lastByte - base);
    for (int j = 0; j < std::min(inner0, outBytes); ++j)
        out[j] = uint8_t(at(base + j) << shift | at(base + j + 1) >> (8 - shift));
    const uint8_t* p = src + base;
    for (int j = inner0; j < inner1; ++j)
        out[j] = uint8_t(p[j] << shift | p[j + 1] >> (8 - shift));
    for (int j = std::max(inner0, inner1); j < outBytes; ++j)
        out[j] = uint8_t(at(base + j) << shift | at(base + j + 1) >> (8 - shift));
}

bool CopyArea(const PixelView& v, const Rect& a, AreaCopy* out) {
    int stride = WordAlignedStride(v.format, a.Width());
    out->bits.reset(static_cast<uint8_t*>(std::malloc(size_t(stride) * size_t(a.Height()))));
    if (!out->bits)
        return false;
    out->view = PixelView{out->bits.get(), a.Width(), a.Height(), stride, v.format};
    for (int row = 0; row < a.Height(); ++row) {
        UnpackRow(v, a.left, a.top + row, a.Width(), ScratchRow(0));
        PackRow(out->view, 0, row, a.Width(), ScratchRow(0));
    }
    return true;
}

Prepared PrepareTransfer(HDC hdst, HDC hsrc, uint8_t index, Transfer* t) {
    t->dst = DcOf(hdst);
    t->src = DcOf(hsrc);
    if (!t->dst || !t->src)
        return Prepared::Fail;
    t->dv = TargetOf(*t->dst);
    t->sv = TargetOf(*t->src);
    if (!t->dv.data || !t->sv.data)
        return Prepared::Fail;
    if (!MakeBlitSetup(*t->dst, t->dv.format, index, true, &t->setup))
        return Prepared::Nothing;
    MakeConversion(*t->src, t->sv.format, *t->dst, t->dv.format, &t->conv);
    return Prepared::Draw;
}

} // namespace win16

namespace win16 {

BOOL PatBltGeneral(DeviceContext* dc, int x, int y, int width, int height, uint8_t index) {
    PixelView t = TargetOf(*dc);
    BlitSetup setup;
    if (!MakeBlitSetup(*dc, t.format, index, false, &setup))
        return TRUE; // a hollow brush paints nothing
    if (!t.data)
        return FALSE;
    int X = dc->ToSurfaceX(x), Y = dc->ToSurfaceY(y);
    // Fills of 8-bit targets, the most common case by far, are row memsets.
    int fill = -1;
    if (t.format == PixelFormat::Indexed8)
        fill = index == 0x00 ? 0 : index == 0xFF ? 0xFF : index == 0xF0 ? setup.pattern : -1;
    ForEachClipRect(*dc, t, Rect{X, Y, X + width, Y + height}, [&](const Rect& r) {
        if (fill >= 0) {
            uint8_t* p = t.Row(r.top) + r.left;
            size_t n = size_t(r.Width());
            for (int row = r.top; row < r.bottom; ++row, p += t.stride)
                std::memset(p, fill, n);
            return;
        }
        for (int row = r.top; row < r.bottom; ++row) {
            if (t.format != PixelFormat::Indexed8)
                CombinePackedRow(setup, t, r.left, row, nullptr, r.Width());
            else
                CombineRow(setup, t, r.left, row, nullptr, r.Width());
        }
    });
    return TRUE;
}

BOOL BitBltGeneral(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY,
                   uint8_t index) {
    Transfer t;
    Prepared ready = PrepareTransfer(hdst, hsrc, index, &t);
    if (ready != Prepared::Draw)
        return ready == Prepared::Nothing;
    DeviceContext *dst = t.dst, *src = t.src;
    const PixelView &dv = t.dv, &sv = t.sv;
    const BlitSetup& setup = t.setup;
    const Conversion& conv = t.conv;
    int X = dst->ToSurfaceX(x), Y = dst->ToSurfaceY(y);
    int dx = src->ToSurfaceX(srcX) - X, dy = src->ToSurfaceY(srcY) - Y; // source = dest + (dx, dy)
    Rect area =
        Intersect(Rect{X, Y, X + width, Y + height}, Rect{-dx, -dy, sv.width - dx, sv.height - dy});
    // Within one surface a clip of several pieces could overwrite the source
    // of a later piece, so the source is read from a copy of its area then.
    PixelView from = sv;
    AreaCopy copy;
    if (dv.data == sv.data && !area.Empty()) {
        if (!CopyArea(sv, Rect{area.left + dx, area.top + dy, area.right + dx, area.bottom + dy},
                      &copy))
            return FALSE;
        from = copy.view;
        dx = -area.left;
        dy = -area.top;
    }
    bool fast = conv.identity && !setup.transparent && dv.format == PixelFormat::Indexed8;
    RowOp op = fast ? FastRowOp(index) : nullptr;
    bool keyed =
        conv.identity && setup.transparent && index == 0xCC && dv.format == PixelFormat::Indexed8;
    bool expand = from.format == PixelFormat::Mono1 && !conv.identity;
    bool monoBlock = expand && MonoBlockHandles(setup, dv.format);
    bool packed = conv.identity && !setup.transparent && dv.format != PixelFormat::Indexed8 &&
                  from.format == dv.format;
    std::optional<MonoExpander> expander;
    if (expand && !monoBlock)
        expander.emplace(conv.table[0], conv.table[1]);
    ForEachClipRect(*dst, dv, area, [&](const Rect& r) {
        int n = r.Width();
        if (op) { // the common case: 8-bit bitmaps, one of the usual operations
            op(dv.Row(r.top) + r.left, dv.stride, from.Row(r.top + dy) + r.left + dx, from.stride,
               n, r.Height(), setup.pattern);
            return;
        }
        if (keyed) { // driver transparency between 8-bit bitmaps
            TransparentCopyBlock(dv.Row(r.top) + r.left, dv.stride,
                                 from.Row(r.top + dy) + r.left + dx, from.stride, n, r.Height(),
                                 setup.key);
            return;
        }
        if (monoBlock) { // masks onto colour bitmaps: source bits straight into the operation
            CombineMonoBlock(setup, dv, r.left, r.top, from, r.left + dx, r.top + dy, n, r.Height(),
                             conv.table[0], conv.table[1]);
            return;
        }
        if (packed) { // monochrome or 4-bit on the same format: whole bytes at a time
            int bits = setup.bits, perByte = 8 / bits;
            bool aligned = ((dx % perByte) + perByte) % perByte == 0;
            for (int row = r.top; row < r.bottom; ++row) {
                const uint8_t* bytes;
                if (aligned) {
                    bytes = from.Row(row + dy) + (r.left + dx) / perByte;
                } else { // shift the source into the destination's layout
                    ShiftBits(from.Row(row + dy), (r.left + dx) * bits, (r.left % perByte) * bits,
                              n * bits, ScratchRow(0));
                    bytes = ScratchRow(0);
                }
                CombinePackedRow(setup, dv, r.left, row, bytes, n);
            }
            return;
        }
        for (int row = r.top; row < r.bottom; ++row) {
            const uint8_t* s;
            uint8_t* buf = ScratchRow(0);
            if (fast) {
                s = from.Row(row + dy) + r.left + dx;
            } else if (expand) {
                expander->Row(from, r.left + dx, row + dy, n, buf);
                s = buf;
            } else {
                UnpackRow(from, r.left + dx, row + dy, n, buf);
                if (!conv.identity)
                    for (int k = 0; k < n; ++k)
                        buf[k] = conv.table[buf[k]];
                s = buf;
            }
            CombineRow(setup, dv, r.left, row, s, n);
        }
    });
    return TRUE;
}

} // namespace win16
