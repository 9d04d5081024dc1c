// Ternary raster operations on rows of pixel values.
//
// The operation's index (bits 16..23 of the code) is the truth table of the
// result for pattern P = 0xF0, source S = 0xCC and destination D = 0xAA; it is
// applied bitwise to pixel values, as the display driver does. The common
// operations have loops of their own; every other index is computed from its
// minterms.
#pragma once

#include <cstdint>

namespace win16 {

inline uint8_t RopIndex(uint32_t rop) {
    return uint8_t(rop >> 16);
}
inline bool RopUsesSource(uint8_t index) {
    return ((index >> 2) ^ index) & 0x33;
}
inline bool RopUsesPattern(uint8_t index) {
    return ((index >> 4) ^ index) & 0x0F;
}
inline bool RopUsesDest(uint8_t index) {
    return ((index >> 1) ^ index) & 0x55;
}

// One pixel value: the index applied bit by bit.
inline uint8_t RopPixel(uint8_t index, uint8_t p, uint8_t s, uint8_t d) {
    uint8_t r = 0;
    for (int m = 0; m < 8; ++m)
        if (index & (1 << m))
            r |= uint8_t((m & 4 ? p : ~p) & (m & 2 ? s : ~s) & (m & 1 ? d : ~d));
    return r;
}

// The loop of one operation over a block of 8-bit rows that do not overlap:
// n pixels in each of `rows` rows, the rows `dstStride` and `srcStride` apart.
using RowOp = void (*)(uint8_t* d, int dstStride, const uint8_t* s, int srcStride, int n, int rows,
                       uint8_t p);
// The dedicated loop of a common source operation, or null for the rest.
RowOp FastRowOp(uint8_t index);

// The loops of the source operations that need no brush, as RowOps without
// the brush. They return 1 (TRUE), so that BitBlt can end with the call, a
// jump: on a short block the stores of a call's frame would wait behind
// the previous block's stores.
using SourceOp = int (*)(uint8_t* d, int dstStride, const uint8_t* s, int srcStride, int n,
                         int rows);
// Their raster-operation indices and loops, in one list for every table.
#define WIN16_SOURCE_OPS(X)                                                                        \
    X(0xCC, Copy)         /* SRCCOPY */                                                            \
    X(0x88, And)          /* SRCAND */                                                             \
    X(0xEE, Or)           /* SRCPAINT */                                                           \
    X(0x66, Xor)          /* SRCINVERT */                                                          \
    X(0x22, AndNotSource) /* DSna */                                                               \
    X(0x33, NotSource)    /* NOTSRCCOPY */                                                         \
    X(0xBB, MergePaint)   /* MERGEPAINT */
namespace source_ops {
#define WIN16_DECLARE_SOURCE_OP(index, name)                                                       \
    int name(uint8_t* d, int ds, const uint8_t* s, int ss, int n, int rows);
WIN16_SOURCE_OPS(WIN16_DECLARE_SOURCE_OP)
#undef WIN16_DECLARE_SOURCE_OP
} // namespace source_ops
// Inline, so that BitBlt picks the loop without a call of its own.
inline SourceOp SourceOpFor(uint8_t index) {
    switch (index) {
#define WIN16_SOURCE_OP_CASE(code, name)                                                           \
    case code:                                                                                     \
        return source_ops::name;
        WIN16_SOURCE_OPS(WIN16_SOURCE_OP_CASE)
#undef WIN16_SOURCE_OP_CASE
    default:
        return nullptr;
    }
}

// SRCCOPY of 8-bit rows that leaves out source pixels equal to `key`
// (NEWTRANSPARENT), same layout as a RowOp.
void TransparentCopyBlock(uint8_t* d, int dstStride, const uint8_t* s, int srcStride, int n,
                          int rows, uint8_t key);

// d[i] = op(p, s[i], d[i]) & valueMask for n pixels; s may be null when the
// operation does not use a source, and may equal d.
void RopRow(uint8_t index, uint8_t* d, const uint8_t* s, uint8_t p, int n, uint8_t valueMask);

} // namespace win16
