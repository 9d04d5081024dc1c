// Out of line, so the benchmarks cannot fold the loops into their callers.
#include "floor_loops.h"

#include <cstring>

namespace bench {

// 32 bytes at a time; the last 32 of a row, overlapping the ones before, are
// read before anything is written (so no load waits on a store) and written
// last (the operations give the same byte when done twice). Short rows go
// byte by byte. The loops start on a 32-byte fetch window, as GDI's do, so
// that neither side's speed depends on where its loop happened to land.
#ifdef __clang__
#define FLOOR_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define FLOOR_LOOP __attribute__((target_clones("avx2", "default"), optimize("align-loops=32")))
#endif
// The copy is kept a loop: GCC would turn it back into a memcpy call per row.
#ifdef __clang__
#define KEEP_A_LOOP
#else
#define KEEP_A_LOOP __attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
#define AND_OF(x, y) ((x) & (y))
#define OR_OF(x, y) ((x) | (y))
#define SOURCE_OF(x, y) (y)
#define FLOOR_ROWS(NAME, COMBINE, EXTRA)                                                           \
    EXTRA FLOOR_LOOP void NAME(uint8_t* d, int dPitch, const uint8_t* s, int sPitch, int width,    \
                               int rows) {                                                         \
        using Bytes32 = uint8_t __attribute__((vector_size(32)));                                  \
        for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {                                 \
            if (width < 32) {                                                                      \
                for (int x = 0; x < width; ++x)                                                    \
                    d[x] = uint8_t(COMBINE(d[x], s[x]));                                           \
                continue;                                                                          \
            }                                                                                      \
            Bytes32 tail, a, b;                                                                    \
            std::memcpy(&a, d + width - 32, 32);                                                   \
            std::memcpy(&b, s + width - 32, 32);                                                   \
            tail = COMBINE(a, b);                                                                  \
            for (int x = 0; x + 32 < width; x += 32) {                                             \
                std::memcpy(&a, d + x, 32);                                                        \
                std::memcpy(&b, s + x, 32);                                                        \
                a = COMBINE(a, b);                                                                 \
                std::memcpy(d + x, &a, 32);                                                        \
            }                                                                                      \
            std::memcpy(d + width - 32, &tail, 32);                                                \
        }                                                                                          \
    }

FLOOR_ROWS(FloorAnd, AND_OF, )
FLOOR_ROWS(FloorOr, OR_OF, )
FLOOR_ROWS(FloorCopyWide, SOURCE_OF, KEEP_A_LOOP)

void FloorFill(uint8_t* d, int dPitch, uint8_t value, int width, int rows) {
    for (int y = 0; y < rows; ++y, d += dPitch)
        std::memset(d, value, size_t(width));
}

void FloorCopy(uint8_t* d, int dPitch, const uint8_t* s, int sPitch, int width, int rows) {
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch)
        std::memcpy(d, s, size_t(width));
}

} // namespace bench
