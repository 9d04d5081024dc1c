// Device-independent bitmaps: checking a header, and converting DIB pixels
// of 1, 4, 8 or 24 bits into a device bitmap of any format.
#pragma once

#include "device_context.h"

#include <windows.h>

namespace win16 {

struct DibLayout {
    int width = 0;
    int height = 0;       // rows, always positive
    bool topDown = false; // negative biHeight: the first row is the top one
    int bitCount = 0;
    int colors = 0; // entries in the colour table
    int stride = 0; // bytes per row, rows padded to 32 bits
};

// Checks the header: 40 bytes or more, one plane, 1/4/8/24 bits, no
// compression, sides 1..32767, a colour count that fits the bit depth, and a
// biSizeImage (when given) that holds every row. false for anything else.
bool ReadDibLayout(const BITMAPINFOHEADER& header, DibLayout* layout);

// Writes the DIB's pixels into `out` (same size), mapping each colour with the
// context: through its realized palette on 8-bit bitmaps, to the nearest
// colour otherwise. The colour table follows the header at its biSize.
// Pixel values past the colour table take entry 0.
void ConvertDib(const DeviceContext& dc, const DibLayout& layout, const BITMAPINFO& info,
                UINT usage, const uint8_t* bits, Bitmap& out);

} // namespace win16
