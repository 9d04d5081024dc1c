// Per-format pixel access: bit 7 is the leftmost pixel of a monochrome byte,
// the high nibble the leftmost of a 4-bit byte.
#include "pixel_view.h"

#include <cstring>

namespace win16 {

int BitsPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::Mono1:
        return 1;
    case PixelFormat::Indexed4:
        return 4;
    case PixelFormat::Indexed8:
        return 8;
    }
    return 8;
}

int WordAlignedStride(PixelFormat format, int width) {
    return ((width * BitsPerPixel(format) + 15) / 16) * 2;
}

uint8_t ReadPixel(const PixelView& v, int x, int y) {
    const uint8_t* row = v.Row(y);
    switch (v.format) {
    case PixelFormat::Mono1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case PixelFormat::Indexed4:
        return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case PixelFormat::Indexed8:
        return row[x];
    }
    return 0;
}

void WritePixel(const PixelView& v, int x, int y, uint8_t value) {
    uint8_t* row = v.Row(y);
    switch (v.format) {
    case PixelFormat::Mono1: {
        uint8_t bit = uint8_t(0x80 >> (x & 7));
        row[x >> 3] = (value & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit;
        break;
    }
    case PixelFormat::Indexed4:
        if (x & 1)
            row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (value & 0x0F));
        else
            row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | (value << 4));
        break;
    case PixelFormat::Indexed8:
        row[x] = value;
        break;
    }
}

void UnpackRow(const PixelView& v, int x, int y, int n, uint8_t* out) {
    const uint8_t* row = v.Row(y);
    switch (v.format) {
    case PixelFormat::Mono1:
        for (int i = 0; i < n; ++i, ++x)
            out[i] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        break;
    case PixelFormat::Indexed4: {
        int i = 0;
        if (x & 1 && n > 0)
            out[i++] = row[x >> 1] & 0x0F;
        const uint8_t* p = row + ((x + i) >> 1);
        for (; i + 2 <= n; i += 2, ++p) { // whole bytes: two pixels each
            out[i] = *p >> 4;
            out[i + 1] = *p & 0x0F;
        }
        if (i < n)
            out[i] = *p >> 4;
        break;
    }
    case PixelFormat::Indexed8:
        std::memcpy(out, row + x, size_t(n));
        break;
    }
}

MonoExpander::MonoExpander(uint8_t zero, uint8_t one) : zero(zero), one(one) {
    for (int b = 0; b < 16; ++b)
        for (int k = 0; k < 4; ++k)
            nibble[b][k] = (b >> (3 - k)) & 1 ? one : zero;
}

void MonoExpander::Row(const PixelView& v, int x, int y, int n, uint8_t* out) const {
    const uint8_t* row = v.Row(y);
    int i = 0;
    for (; i < n && ((x + i) & 7); ++i)
        out[i] = (row[(x + i) >> 3] >> (7 - ((x + i) & 7))) & 1 ? one : zero;
    for (; i + 8 <= n; i += 8) {
        uint8_t b = row[(x + i) >> 3];
        std::memcpy(out + i, nibble[b >> 4], 4);
        std::memcpy(out + i + 4, nibble[b & 15], 4);
    }
    for (; i < n; ++i)
        out[i] = (row[(x + i) >> 3] >> (7 - ((x + i) & 7))) & 1 ? one : zero;
}

void PackRow(const PixelView& v, int x, int y, int n, const uint8_t* in) {
    uint8_t* row = v.Row(y);
    switch (v.format) {
    case PixelFormat::Mono1:
        for (int i = 0; i < n; ++i, ++x) {
            uint8_t bit = uint8_t(0x80 >> (x & 7));
            row[x >> 3] = (in[i] & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit;
        }
        break;
    case PixelFormat::Indexed4: {
        int i = 0;
        if (x & 1 && n > 0) {
            row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (in[0] & 0x0F));
            i = 1;
        }
        uint8_t* p = row + ((x + i) >> 1);
        for (; i + 2 <= n; i += 2, ++p) // whole bytes: two pixels each
            *p = uint8_t((in[i] << 4) | (in[i + 1] & 0x0F));
        if (i < n)
            *p = uint8_t((*p & 0x0F) | (in[i] << 4));
        break;
    }
    case PixelFormat::Indexed8:
        std::memcpy(row + x, in, size_t(n));
        break;
    }
}

} // namespace win16
