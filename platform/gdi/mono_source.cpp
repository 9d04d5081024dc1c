// Monochrome sources expanded straight into the raster operation.
//
// A source byte holds eight pixels, bit 7 leftmost. A table turns it into a
// mask with all bits of a pixel set where its bit is 1 (eight bytes for an
// 8-bit destination, four packed bytes for a 4-bit one; with AVX2 a byte
// shuffle spreads four source bytes over a vector instead), and
// zero ^ ((zero ^ one) & mask) gives the pixel values. The raster operations
// are bitwise, so they combine 8-bit pixels thirty-two at a time in a
// vector (eight at a time in a 64-bit word for short rows and processors
// without AVX2), and packed 4-bit rows go to CombinePackedRow in the
// destination's layout.
#include "mono_source.h"

#include "raster_op.h"

#include <bit>
#include <cstring>

namespace win16 {

namespace {

// kSpread.lanes[b][k]: the bits of pixel k for source byte b, for pixels of
// `bits` bits packed leftmost-first (eight lanes for 8 bits, four for 4).
template <int bits> struct Spread {
    static constexpr int kBytes = bits; // 8 pixels of `bits` bits
    uint8_t lanes[256][kBytes];
};
template <int bits> constexpr Spread<bits> MakeSpread() {
    Spread<bits> t{};
    constexpr int perByte = 8 / bits;
    constexpr uint8_t pixelMask = uint8_t((1 << bits) - 1);
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k))
                t.lanes[b][k / perByte] |= uint8_t(pixelMask << (8 - bits * (k % perByte + 1)));
    return t;
}
constexpr Spread<8> kSpread8 = MakeSpread<8>();
constexpr Spread<4> kSpread4 = MakeSpread<4>();

inline uint64_t Mask8(unsigned b) {
    uint64_t m;
    std::memcpy(&m, kSpread8.lanes[b], sizeof m);
    return m;
}
inline uint32_t Mask4(unsigned b) {
    uint32_t m;
    std::memcpy(&m, kSpread4.lanes[b], sizeof m);
    return m;
}

// Eight source bits starting at bit `bit` of s; the byte after is read only
// when the bits straddle it.
inline unsigned BitsAt(const uint8_t* s, int bit) {
    int k = bit >> 3, shift = bit & 7;
    return shift ? uint8_t(s[k] << shift | s[k + 1] >> (8 - shift)) : s[k];
}

// Thirty-two pixels in one vector. Everything that takes or returns one is
// inlined (also without optimisation), so no vector crosses a call between
// code built for AVX2 and code built without, and the note about their
// calling convention is moot.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef uint8_t Vec __attribute__((vector_size(32)));
typedef uint32_t Vec32 __attribute__((vector_size(32)));
constexpr int kLanes = int(sizeof(Vec));
static_assert(std::endian::native == std::endian::little, "Spread32 picks bytes of a dword");

// Unaligned words and vectors of pixels.
template <class T> [[gnu::always_inline]] inline T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T> [[gnu::always_inline]] inline void Store(uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Thirty-two source bits from bit `bit` of s, the first in bit 31; only the
// bytes the bits lie in are read.
inline uint32_t Bits32At(const uint8_t* s, int bit) {
    const uint8_t* p = s + (bit >> 3);
    int shift = bit & 7;
    uint32_t v = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    return shift ? v << shift | p[4] >> (8 - shift) : v;
}

// Lane i all ones where bit 31 - i of `bits` is set. Every dword holds the
// bits, so each half of the vector finds the two bytes it needs in itself
// and the shuffle stays within halves (one byte shuffle with AVX2).
[[gnu::always_inline]] inline Vec Spread32(uint32_t bits) {
    Vec v = Vec(Vec32{} + bits);
    const Vec bitOf = {0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1, 0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1,
                       0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1, 0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1};
    Vec bytes = __builtin_shufflevector(v, v, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 17,
                                        17, 17, 17, 17, 17, 17, 17, 16, 16, 16, 16, 16, 16, 16, 16);
    return Vec((bytes & bitOf) == bitOf);
}

// The raster operation on many pixels at once: the same formula as a
// pixel's, since every operation is bitwise.
template <class T> [[gnu::always_inline]] inline T RopWord(uint8_t index, T p, T s, T d) {
    T r{};
    for (int m = 0; m < 8; ++m)
        if (index & (1 << m)) {
            T term = m & 4 ? p : ~p;
            term &= m & 2 ? s : ~s;
            term &= m & 1 ? d : ~d;
            r |= term;
        }
    return r;
}

struct Words {
    uint64_t zero, diff, pattern; // each byte the same value
    Vec zeroVec, diffVec, patternVec;
};

// Rows of at least thirty-two pixels, with an overlapping last vector as in
// Row8 below.
template <class F>
[[gnu::always_inline]] inline void Row32(uint8_t* d, const uint8_t* s, int sh, int n,
                                         const Words& w, F f) {
    bool tail = n % kLanes != 0;
    Vec last = w.zeroVec ^ (w.diffVec & Spread32(Bits32At(s, sh + n - kLanes)));
    last = f(w.patternVec, last, Load<Vec>(d + n - kLanes));
    for (int i = 0; i + kLanes <= n; i += kLanes) {
        Vec sv = w.zeroVec ^ (w.diffVec & Spread32(Bits32At(s, sh + i)));
        Store(d + i, f(w.patternVec, sv, Load<Vec>(d + i)));
    }
    if (tail)
        Store(d + n - kLanes, last);
}

// One 8-bit row: whole groups of eight pixels, the last group overlapping
// the one before when n is not a multiple of eight. The last group is
// computed before any pixel is written, so its overlapping store writes the
// same values the loop wrote.
template <class F>
[[gnu::always_inline]] inline void Row8(uint8_t* d, const uint8_t* s, int sh, int n, const Words& w,
                                        F f) {
    auto value = [&](unsigned bits) { return w.zero ^ (w.diff & Mask8(bits)); };
    int whole = n >> 3;
    if (whole == 0) { // fewer than eight pixels: a partial word
        unsigned bits = uint8_t(s[0] << sh);
        if (sh + n > 8)
            bits |= s[1] >> (8 - sh);
        uint64_t dv = 0;
        std::memcpy(&dv, d, size_t(n));
        dv = f(w.pattern, value(bits), dv);
        std::memcpy(d, &dv, size_t(n));
        return;
    }
    bool tail = (n & 7) != 0;
    uint64_t last =
        tail ? f(w.pattern, value(BitsAt(s, sh + n - 8)), Load<uint64_t>(d + n - 8)) : 0;
    if (sh == 0) {
        for (int j = 0; j < whole; ++j)
            Store(d + 8 * j, f(w.pattern, value(s[j]), Load<uint64_t>(d + 8 * j)));
    } else {
        for (int j = 0; j < whole; ++j) {
            unsigned bits = uint8_t(s[j] << sh | s[j + 1] >> (8 - sh));
            Store(d + 8 * j, f(w.pattern, value(bits), Load<uint64_t>(d + 8 * j)));
        }
    }
    if (tail)
        Store(d + n - 8, last);
}

// Rows of 8-bit pixels, in vectors when the processor has AVX2 (without
// it, vectors of thirty-two bytes cost more than they save here) and in
// 64-bit words otherwise.
enum class Width : uint8_t { Words, Vectors };

template <Width width, class F>
[[gnu::always_inline]] inline void Block8(const PixelView& dst, int x, int y, const PixelView& src,
                                          int sx, int sy, int n, int rows, const Words& w, F f) {
    for (int r = 0; r < rows; ++r) {
        uint8_t* d = dst.Row(y + r) + x;
        const uint8_t* s = src.Row(sy + r) + (sx >> 3);
        if constexpr (width == Width::Vectors)
            if (n >= kLanes) {
                Row32(d, s, sx & 7, n, w, f);
                continue;
            }
        Row8(d, s, sx & 7, n, w, f);
    }
}

// The operation picked once per block; everything below it is inlined, so
// that it is compiled for the processor of its caller.
template <Width width>
[[gnu::always_inline]] inline void Combine8(uint8_t index, const PixelView& dst, int x, int y,
                                            const PixelView& src, int sx, int sy, int n, int rows,
                                            const Words& w) {
    auto run = [&](auto f) __attribute__((always_inline)) {
        Block8<width>(dst, x, y, src, sx, sy, n, rows, w, f);
    };
    // Each operation is inlined too, for the same reason.
    switch (index) {
    case 0xCC: // SRCCOPY
        return run([](auto, auto s, auto) __attribute__((always_inline)) { return s; });
    case 0x88: // SRCAND
        return run([](auto, auto s, auto d) __attribute__((always_inline)) { return s & d; });
    case 0xEE: // SRCPAINT
        return run([](auto, auto s, auto d) __attribute__((always_inline)) { return s | d; });
    case 0x66: // SRCINVERT
        return run([](auto, auto s, auto d) __attribute__((always_inline)) { return s ^ d; });
    case 0x22: // DSna
        return run([](auto, auto s, auto d) __attribute__((always_inline)) { return ~s & d; });
    case 0x33: // NOTSRCCOPY
        return run([](auto, auto s, auto) __attribute__((always_inline)) { return ~s; });
    case 0xB8: // PSDPxax
        return run([](auto p, auto s, auto d)
                       __attribute__((always_inline)) { return ((p ^ d) & s) ^ p; });
    case 0xE2: // DSPDxax
        return run([](auto p, auto s, auto d)
                       __attribute__((always_inline)) { return ((p ^ d) & s) ^ d; });
    default:
        return run([index](auto p, auto s, auto d)
                       __attribute__((always_inline)) { return RopWord(index, p, s, d); });
    }
}

__attribute__((target("avx2"))) void Combine8Vectors(uint8_t index, const PixelView& dst, int x,
                                                     int y, const PixelView& src, int sx, int sy,
                                                     int n, int rows, const Words& w) {
    Combine8<Width::Vectors>(index, dst, x, y, src, sx, sy, n, rows, w);
}
void Combine8Words(uint8_t index, const PixelView& dst, int x, int y, const PixelView& src, int sx,
                   int sy, int n, int rows, const Words& w) {
    Combine8<Width::Words>(index, dst, x, y, src, sx, sy, n, rows, w);
}

// 4-bit rows: the source is expanded into packed bytes laid out like the
// destination (pixel x in the nibble it has there) and combined whole bytes
// at a time; nibbles beyond either end are ignored by CombinePackedRow.
void Combine4(const BlitSetup& s, const PixelView& dst, int x, int y, const PixelView& src, int sx,
              int sy, int n, int rows, uint8_t zero, uint8_t one) {
    int phase = x & 1, start = sx - phase; // the source pixel of the first nibble
    int groups = (phase + n + 7) >> 3;
    uint32_t z = 0x11111111u * (zero & 0x0Fu), diff = 0x11111111u * ((zero ^ one) & 0x0Fu);
    uint8_t* packed = ScratchRow(0);
    uint8_t* shifted = ScratchRow(1);
    for (int r = 0; r < rows; ++r) {
        const uint8_t* bits;
        if (start >= 0 && (start & 7) == 0) {
            bits = src.Row(sy + r) + (start >> 3);
        } else {
            ShiftBits(src.Row(sy + r), sx, phase, n, shifted);
            bits = shifted;
        }
        for (int g = 0; g < groups; ++g) {
            uint32_t v = z ^ (diff & Mask4(bits[g]));
            std::memcpy(packed + 4 * g, &v, sizeof v);
        }
        CombinePackedRow(s, dst, x, y + r, packed, n);
    }
}

} // namespace

bool MonoBlockHandles(const BlitSetup& setup, PixelFormat f) {
    return !setup.transparent && (f == PixelFormat::Indexed8 || f == PixelFormat::Indexed4);
}

void CombineMonoBlock(const BlitSetup& s, const PixelView& dst, int x, int y, const PixelView& src,
                      int sx, int sy, int n, int rows, uint8_t zero, uint8_t one) {
    if (n <= 0 || rows <= 0)
        return;
    if (dst.format == PixelFormat::Indexed4) {
        Combine4(s, dst, x, y, src, sx, sy, n, rows, zero, one);
        return;
    }
    constexpr uint64_t kEach = 0x0101010101010101u;
    uint8_t diff = uint8_t(zero ^ one);
    Words w{kEach * zero, kEach * diff, kEach * s.pattern,
            Vec{} + zero, Vec{} + diff, Vec{} + s.pattern};
    static const bool avx2 = __builtin_cpu_supports("avx2");
    (avx2 ? Combine8Vectors : Combine8Words)(s.index, dst, x, y, src, sx, sy, n, rows, w);
}

} // namespace win16
