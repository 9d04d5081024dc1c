// The physical limit a pixel loop is held against: the same bytes moved by
// plain loops the compiler vectorises (AVX2 where the processor has it, as
// GDI's rows), memset and memcpy, over rows `pitch` bytes apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

// d = d & s, d = d | s, d = value and d = s, over `rows` rows of `width` bytes.
void FloorAnd(uint8_t* d, int dPitch, const uint8_t* s, int sPitch, int width, int rows);
void FloorOr(uint8_t* d, int dPitch, const uint8_t* s, int sPitch, int width, int rows);
void FloorFill(uint8_t* d, int dPitch, uint8_t value, int width, int rows);
void FloorCopy(uint8_t* d, int dPitch, const uint8_t* s, int sPitch, int width, int rows);
// d = s as a vector loop of the kind FloorAnd is, not a memcpy call per row.
void FloorCopyWide(uint8_t* d, int dPitch, const uint8_t* s, int sPitch, int width, int rows);

} // namespace bench
