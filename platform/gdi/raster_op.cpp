// The row loops of the raster operations. The loops are plain so that the
// compiler vectorises them; SRCCOPY and the fills go to memmove and memset.
#include "raster_op.h"

#include <cstring>
#include <type_traits>

namespace win16 {

namespace {

template <class F> void Each(uint8_t* __restrict d, const uint8_t* __restrict s, int n, F f) {
    for (int i = 0; i < n; ++i)
        d[i] = f(s[i], d[i]);
}

template <class F> void EachDest(uint8_t* d, int n, F f) {
    for (int i = 0; i < n; ++i)
        d[i] = f(d[i]);
}

// Thirty-two pixels at a time with unaligned loads (two SSE2 registers, or
// one AVX2 register in the clone picked on processors that have it).
// The vectors never cross a call boundary (everything below is inlined into
// the row functions), so the note about their calling convention is moot.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef uint8_t Vec __attribute__((vector_size(32)));
constexpr int kLanes = int(sizeof(Vec));

inline Vec Load(const uint8_t* p) {
    Vec v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(uint8_t* p, Vec v) {
    std::memcpy(p, &v, sizeof v);
}

// Operations that give the same result when applied twice may finish a row
// with one vector overlapping the previous one instead of a scalar tail.
enum class Twice : uint8_t { Differs, Same };

// A block of rows n pixels wide. The choice between the ways to finish a
// row is made once for the block, since every row has the same width.
template <Twice twice, class F>
inline void WideBlock(uint8_t* d, int dstStride, const uint8_t* s, int srcStride, int n, int rows,
                      uint8_t p, F f) {
    Vec pv = Vec{} + p;
    if (n < kLanes) {
        for (int y = 0; y < rows; ++y, d += dstStride, s += srcStride)
            for (int i = 0; i < n; ++i)
                d[i] = uint8_t(f(p, s[i], d[i]));
        return;
    }
    if (twice == Twice::Same && n % kLanes != 0) {
        // The last vector's pixels are computed before the row's loop writes
        // any, so that the overlapping final store never waits on a load of
        // fresh data.
        for (int y = 0; y < rows; ++y, d += dstStride, s += srcStride) {
            Vec tail = f(pv, Load(s + n - kLanes), Load(d + n - kLanes));
            for (int i = 0; i + kLanes <= n; i += kLanes)
                Store(d + i, f(pv, Load(s + i), Load(d + i)));
            Store(d + n - kLanes, tail);
        }
        return;
    }
    for (int y = 0; y < rows; ++y, d += dstStride, s += srcStride) {
        int i = 0;
        for (; i + kLanes <= n; i += kLanes)
            Store(d + i, f(pv, Load(s + i), Load(d + i)));
        for (; i < n; ++i)
            d[i] = uint8_t(f(p, s[i], d[i]));
    }
}

// A loop of two loads and a store runs at half speed on this kind of
// processor when it straddles a 32-byte fetch window, and where it lands
// depends on the code before it (SRCPAINT's landed across one and ran 1.6
// times SRCAND); GCC is told to start loops on a window. Clang has no such
// switch for one function.
#ifdef __clang__
#define WIDE_ROW __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_ROW __attribute__((target_clones("avx2", "default"), optimize("align-loops=32")))
#endif

// Rows of a smiley are short, so inline vector moves beat a memcpy call per
// row; the compiler is kept from turning the loop back into one.
// GCC has a switch for that; clang has none for one function, and an empty
// barrier in the loop's body does the same there.
#ifdef __clang__
#define NO_MEMCPY_LOOP
#define KEEP_LOOP() __asm__ volatile("" ::: "memory")
#else
#define NO_MEMCPY_LOOP __attribute__((optimize("no-tree-loop-distribute-patterns")))
#define KEEP_LOOP()
#endif
WIDE_ROW void SelectDestRow(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows,
                            uint8_t p) { // PSDPxax
    WideBlock<Twice::Same>(d, ds, s, ss, n, rows, p,
                           [](auto pv, auto sv, auto dv) { return ((pv ^ dv) & sv) ^ pv; });
}
WIDE_ROW void SelectPatternRow(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows,
                               uint8_t p) { // DSPDxax
    WideBlock<Twice::Same>(d, ds, s, ss, n, rows, p,
                           [](auto pv, auto sv, auto dv) { return ((pv ^ dv) & sv) ^ dv; });
}

// The source operations as RowOps.
template <SourceOp op>
void SourceRow(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows, uint8_t) {
    op(d, ds, s, ss, n, rows);
}

} // namespace

namespace source_ops {

NO_MEMCPY_LOOP WIDE_ROW int Copy(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows) {
    WideBlock<Twice::Same>(d, ds, s, ss, n, rows, 0, [](auto, auto sv, auto) {
        KEEP_LOOP();
        return sv;
    });
    return 1;
}
WIDE_ROW int And(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows) {
    WideBlock<Twice::Same>(d, ds, s, ss, n, rows, 0,
                           [](auto, auto sv, auto dv) { return sv & dv; });
    return 1;
}
WIDE_ROW int Or(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows) {
    WideBlock<Twice::Same>(d, ds, s, ss, n, rows, 0,
                           [](auto, auto sv, auto dv) { return sv | dv; });
    return 1;
}
WIDE_ROW int Xor(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows) {
    WideBlock<Twice::Differs>(d, ds, s, ss, n, rows, 0,
                              [](auto, auto sv, auto dv) { return sv ^ dv; });
    return 1;
}
WIDE_ROW int AndNotSource(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows) {
    WideBlock<Twice::Same>(d, ds, s, ss, n, rows, 0,
                           [](auto, auto sv, auto dv) { return ~sv & dv; });
    return 1;
}
WIDE_ROW int NotSource(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows) {
    WideBlock<Twice::Same>(d, ds, s, ss, n, rows, 0, [](auto, auto sv, auto) { return ~sv; });
    return 1;
}
WIDE_ROW int MergePaint(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows) {
    WideBlock<Twice::Same>(d, ds, s, ss, n, rows, 0,
                           [](auto, auto sv, auto dv) { return ~sv | dv; });
    return 1;
}

} // namespace source_ops

WIDE_ROW void TransparentCopyBlock(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows,
                                   uint8_t key) {
    // Not idempotent in the overlap sense (the destination changes), but a
    // pixel is written only with its own source value, so applying it twice
    // gives the same row: the overlapping tail is safe.
    WideBlock<Twice::Same>(d, ds, s, ss, n, rows, key, [](auto k, auto sv, auto dv) {
        if constexpr (std::is_integral_v<decltype(sv)>) {
            return sv == k ? dv : sv;
        } else {
            Vec keep = Vec(sv == k); // all ones where the source shows the key
            return (dv & keep) | (sv & ~keep);
        }
    });
}

RowOp FastRowOp(uint8_t index) {
    switch (index) {
#define WIN16_SOURCE_ROW_CASE(code, name)                                                          \
    case code:                                                                                     \
        return SourceRow<source_ops::name>;
        WIN16_SOURCE_OPS(WIN16_SOURCE_ROW_CASE)
#undef WIN16_SOURCE_ROW_CASE
    case 0xB8:
        return SelectDestRow;
    case 0xE2:
        return SelectPatternRow;
    default:
        return nullptr;
    }
}

void RopRow(uint8_t index, uint8_t* d, const uint8_t* s, uint8_t p, int n, uint8_t mask) {
    if (n <= 0)
        return;
    if (s == d && RopUsesSource(index)) {
        // In place: every operation below reads s[i] and d[i] before writing d[i].
        for (int i = 0; i < n; ++i)
            d[i] = RopPixel(index, p, d[i], d[i]) & mask;
        return;
    }
    if (mask == 0xFF)
        if (RowOp op = FastRowOp(index)) {
            op(d, 0, s, 0, n, 1, p);
            return;
        }
    switch (index) {
    case 0x00: // BLACKNESS
        std::memset(d, 0, size_t(n));
        return;
    case 0xFF: // WHITENESS
        std::memset(d, mask, size_t(n));
        return;
    case 0xF0: // PATCOPY
        std::memset(d, p & mask, size_t(n));
        return;
    case 0x0F: // NOT PATCOPY
        std::memset(d, ~p & mask, size_t(n));
        return;
    case 0xCC: // SRCCOPY
        std::memmove(d, s, size_t(n));
        return;
    case 0x33: // NOTSRCCOPY
        Each(d, s, n, [mask](uint8_t sv, uint8_t) { return uint8_t(~sv & mask); });
        return;
    case 0x88: // SRCAND
        Each(d, s, n, [](uint8_t sv, uint8_t dv) { return uint8_t(sv & dv); });
        return;
    case 0xEE: // SRCPAINT
        Each(d, s, n, [](uint8_t sv, uint8_t dv) { return uint8_t(sv | dv); });
        return;
    case 0x66: // SRCINVERT
        Each(d, s, n, [](uint8_t sv, uint8_t dv) { return uint8_t(sv ^ dv); });
        return;
    case 0x44: // SRCERASE
        Each(d, s, n, [mask](uint8_t sv, uint8_t dv) { return uint8_t(sv & ~dv & mask); });
        return;
    case 0x22: // DSna: clear where the source is set
        Each(d, s, n, [](uint8_t sv, uint8_t dv) { return uint8_t(~sv & dv); });
        return;
    case 0xBB: // MERGEPAINT
        Each(d, s, n, [mask](uint8_t sv, uint8_t dv) { return uint8_t((~sv | dv) & mask); });
        return;
    case 0x11: // NOTSRCERASE
        Each(d, s, n, [mask](uint8_t sv, uint8_t dv) { return uint8_t(~(sv | dv) & mask); });
        return;
    case 0xB8: // PSDPxax: destination where the source is set, pattern elsewhere
        Each(d, s, n, [p](uint8_t sv, uint8_t dv) { return uint8_t(((p ^ dv) & sv) ^ p); });
        return;
    case 0xE2: // DSPDxax: pattern where the source is set, destination elsewhere
        Each(d, s, n, [p](uint8_t sv, uint8_t dv) { return uint8_t(((p ^ dv) & sv) ^ dv); });
        return;
    case 0xC0: // MERGECOPY
        Each(d, s, n, [p](uint8_t sv, uint8_t) { return uint8_t(p & sv); });
        return;
    case 0x55: // DSTINVERT
        EachDest(d, n, [mask](uint8_t dv) { return uint8_t(~dv & mask); });
        return;
    case 0x5A: // PATINVERT
        EachDest(d, n, [p](uint8_t dv) { return uint8_t(p ^ dv); });
        return;
    case 0xAA: // the destination itself
        return;
    default:
        break;
    }
    if (RopUsesSource(index)) {
        for (int i = 0; i < n; ++i)
            d[i] = RopPixel(index, p, s[i], d[i]) & mask;
    } else {
        for (int i = 0; i < n; ++i)
            d[i] = RopPixel(index, p, 0, d[i]) & mask;
    }
}

} // namespace win16
