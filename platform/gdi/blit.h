// The block-transfer core shared by BitBlt, PatBlt, StretchBlt, text and
// icons: a source row is converted to the destination's format, combined
// with the brush and the destination by the raster operation, and written
// back, for every clip rectangle.
#pragma once

#include "device_context.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace win16 {

// How source pixel values become destination pixel values: identity for
// equal formats; monochrome to colour takes the destination's text colour
// for 0 and background colour for 1; colour to monochrome gives 1 where the
// pixel equals the source's background colour; colour to colour goes
// through the nearest colour.
struct Conversion {
    bool identity = true;
    uint8_t table[256]; // filled only when not identity
};
void MakeConversion(const DeviceContext& src, PixelFormat srcFormat, const DeviceContext& dst,
                    PixelFormat dstFormat, Conversion* out);

// What the destination side of a transfer needs, computed once per call.
struct BlitSetup {
    uint8_t index = 0;        // raster operation index
    uint8_t pattern = 0;      // the brush's pixel value
    bool transparent = false; // NEWTRANSPARENT: leave out source pixels equal to `key`
    uint8_t key = 0;
    uint8_t mask = 0xFF;       // the destination format's value mask
    uint8_t bits = 8;          // bits per destination pixel
    uint8_t packedPattern = 0; // the pattern repeated over a byte of packed pixels
};
// false when the operation needs the brush and the context has none.
bool MakeBlitSetup(const DeviceContext& dst, PixelFormat f, uint8_t index, bool usesSource,
                   BlitSetup* setup);

// Combines n converted source values (null without a source) into row y of
// the destination from column x.
void CombineRow(const BlitSetup& setup, const PixelView& dst, int x, int y, const uint8_t* src,
                int n);

// The same for packed destinations (monochrome, 4-bit) when the source is in
// the destination's format and laid out like it: srcBytes[0] is the byte that
// holds pixel x, or null without a source. The raster operations are
// bitwise, so they combine whole packed bytes; only the edge bytes are masked.
void CombinePackedRow(const BlitSetup& setup, const PixelView& dst, int x, int y,
                      const uint8_t* srcBytes, int n);

// Both sides of a transfer with a source, looked up and checked once.
struct Transfer {
    DeviceContext* dst = nullptr;
    DeviceContext* src = nullptr;
    PixelView dv, sv;
    BlitSetup setup;
    Conversion conv;
};
enum class Prepared : uint8_t { Fail, Nothing, Draw };
// Fail for bad contexts or ones without pixels; Nothing when the operation
// needs a brush and the context has a hollow one.
Prepared PrepareTransfer(HDC dst, HDC src, uint8_t index, Transfer* t);

// BitBlt and PatBlt for what their short road (blit_api.cpp) does not
// take: every format, clip, operation and transparency. The arguments are
// checked and normalised as the API calls do before they get here (PatBlt:
// a valid context, no source, positive extents; BitBlt: a source operation,
// extents not negative).
BOOL PatBltGeneral(DeviceContext* dc, int x, int y, int width, int height, uint8_t index);
BOOL BitBltGeneral(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                   uint8_t index);

// A copy of an area of a view (inside it), for transfers whose source and
// destination share pixels; false when memory is short.
struct AreaCopy {
    std::unique_ptr<uint8_t, decltype(&std::free)> bits{nullptr, &std::free};
    PixelView view;
};
bool CopyArea(const PixelView& from, const Rect& area, AreaCopy* out);

// Copies nbits bits from src (from bit srcBit, bit 7 of byte 0 first) to
// out from bit outBit, a byte at a time; bits of out outside the range are
// left undefined. Source bytes outside srcBit..srcBit+nbits are not read.
void ShiftBits(const uint8_t* src, int srcBit, int outBit, int nbits, uint8_t* out);

// Scratch rows of one byte per pixel (rows are unpacked to 8-bit values),
// big enough for the widest bitmap.
constexpr int kMaxRow = 32768;
static_assert(kMaxRow >= kMaxBitmapSide, "a scratch row holds a row of the widest bitmap");
// Row 0 is the caller's (the converted source); CombineRow uses rows 1 and 2.
uint8_t* ScratchRow(int which);

} // namespace win16
