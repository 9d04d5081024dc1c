// A rectangle of pixels in one of the three formats, wherever it lives (the
// screen or a bitmap), and the per-format access behind one switch.
//
// The raster engine works on rows of pixel values, one byte per pixel; for the
// packed formats a row is unpacked, combined and packed back, so the raster
// operations themselves never see bit positions.
#pragma once

#include "surface.h"

#include <cstddef>
#include <cstdint>

namespace win16 {

struct PixelView {
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    PixelFormat format = PixelFormat::Mono1;

    uint8_t* Row(int y) const { return data + std::ptrdiff_t(y) * stride; }
};

int BitsPerPixel(PixelFormat format);
// The largest pixel value of the format (1, 15 or 255): white.
inline uint8_t WhiteValue(PixelFormat format) {
    return format == PixelFormat::Mono1 ? 1 : format == PixelFormat::Indexed4 ? 15 : 255;
}
// Bytes per row with rows padded to 16 bits, the layout of device bitmaps.
int WordAlignedStride(PixelFormat format, int width);

uint8_t ReadPixel(const PixelView& view, int x, int y);
void WritePixel(const PixelView& view, int x, int y, uint8_t value);

// n pixels of row y from column x, as one byte each.
void UnpackRow(const PixelView& view, int x, int y, int n, uint8_t* out);
// The expansion of monochrome sources, a byte at a time: 0 bits become
// `zero`, 1 bits `one`.
class MonoExpander {
  public:
    MonoExpander(uint8_t zero, uint8_t one);
    // n pixels of row y of a monochrome view from column x.
    void Row(const PixelView& view, int x, int y, int n, uint8_t* out) const;

  private:
    uint8_t zero, one;
    uint8_t nibble[16][4];
};

// Writes n pixel values into row y from column x.
void PackRow(const PixelView& view, int x, int y, int n, const uint8_t* in);

} // namespace win16
