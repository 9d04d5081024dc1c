// Marking the opaque pixels of a picture from its bytes.
//
// Which pixel values match the background colour is asked of the display
// itself, once: a one-row probe holding every value of the picture's depth
// is copied to monochrome, so the bytes are then judged by the very rule the
// copy applies. GetBitmapBits and SetBitmapBits reach a bitmap from its
// first row only, so a large picture is read through a band bitmap of a few
// rows and its mask written through another; a picture that fits in one
// band is read and written directly.
#include "gfx/opaque_mask.h"

#include "foundation/memory.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// About ten rows of the 800-pixel logo a band; the smileys fit whole.
constexpr int BAND_BYTES = 8192;

struct Layout {
    int bits = 0;   // bits per pixel
    int stride = 0; // bytes per row
};

// The layout of a packed bitmap of 1, 4 or 8 bits; false for any other.
bool ReadLayout(HBITMAP bitmap, Layout* layout) {
    BITMAP info;
    if (!bitmap || !GetObject(bitmap, sizeof info, &info) || info.bmPlanes != 1)
        return false;
    layout->bits = info.bmBitsPixel;
    layout->stride = info.bmWidthBytes;
    return layout->bits == 1 || layout->bits == 4 || layout->bits == 8;
}

std::uint8_t PixelOf(const std::uint8_t* row, int bits, int x) {
    switch (bits) {
    case 8:
        return row[x];
    case 4:
        return static_cast<std::uint8_t>((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
    default:
        return static_cast<std::uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
    }
}

// How the copy to monochrome judges each pixel value.
struct Rule {
    std::uint8_t opaque[256] = {}; // 1: differs from the background colour
    int matches = 0;               // values that match it
    std::uint8_t match = 0;        // the matching value, when there is one
};

// Copies every value of the depth from a probe in compose's care to a
// monochrome probe in sprite's, and reads the answer. Both contexts get
// back the picture and the mask.
bool AskRule(HDC compose, HBITMAP picture, HDC sprite, HBITMAP mono, int bits, Rule* rule) {
    const int values = 1 << bits;
    HBITMAP probe = CreateCompatibleBitmap(compose, values, 1);
    HBITMAP answer = CreateBitmap(values, 1, 1, 1, nullptr);
    Layout layout;
    bool asked = false;
    if (probe && answer && ReadLayout(probe, &layout) && layout.bits == bits) {
        std::uint8_t row[256] = {};
        for (int v = 0; v < values; ++v)
            row[v * bits / 8] |= static_cast<std::uint8_t>(v << (8 - bits - v * bits % 8));
        SetBitmapBits(probe, static_cast<DWORD>(layout.stride), row);
        if (SelectObject(compose, probe) && SelectObject(sprite, answer)) {
            BitBlt(sprite, 0, 0, values, 1, compose, 0, 0, SRCCOPY);
            std::uint8_t matched[32] = {};
            SelectObject(sprite, mono);
            SelectObject(compose, picture);
            if (GetBitmapBits(answer, sizeof matched, matched) > 0) {
                for (int v = 0; v < values; ++v) {
                    const bool match = (matched[v >> 3] >> (7 - (v & 7))) & 1;
                    rule->opaque[v] = match ? 0 : 1;
                    if (match) {
                        ++rule->matches;
                        rule->match = static_cast<std::uint8_t>(v);
                    }
                }
                asked = true;
            }
        }
        SelectObject(sprite, mono);
        SelectObject(compose, picture);
    }
    if (probe)
        DeleteObject(probe);
    if (answer)
        DeleteObject(answer);
    return asked;
}

// One row of the picture as mask bits, first pixel in the top bit. The
// usual 8-bit picture with one background value goes eight pixels a word.
void MarkRow(const std::uint8_t* src, int bits, int width, const Rule& rule, std::uint8_t* out) {
    int x = 0;
    if (bits == 8 && rule.matches == 1 && std::endian::native == std::endian::little) {
        constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7Full;
        const std::uint64_t key = 0x0101010101010101ull * rule.match;
        for (; x + 8 <= width; x += 8) {
            std::uint64_t word;
            std::memcpy(&word, src + x, sizeof word);
            const std::uint64_t diff = word ^ key; // zero bytes match
            // The top bit of each byte that does not match...
            const std::uint64_t differ = (((diff & LOW7) + LOW7) | diff) & ~LOW7;
            // ...gathered into one byte, the first pixel (lowest byte) on top.
            out[x >> 3] = static_cast<std::uint8_t>(((differ >> 7) * 0x8040201008040201ull) >> 56);
        }
    }
    for (; x < width; ++x)
        out[x >> 3] |=
            static_cast<std::uint8_t>(rule.opaque[PixelOf(src, bits, x)] << (7 - (x & 7)));
}

// The bands and their buffers; whatever could not be had is null.
struct Bands {
    int rows = 0;
    HBITMAP picture = nullptr; // null when the picture is read directly
    HBITMAP mask = nullptr;    // null when the mask is written directly
    std::uint8_t* pixels = nullptr;
    std::uint8_t* marks = nullptr;

    ~Bands() {
        if (picture)
            DeleteObject(picture);
        if (mask)
            DeleteObject(mask);
        FoundationRelease(pixels);
    }
};

bool MakeBands(HDC compose, const Layout& picture, const Layout& mask, int width, int height,
               Bands* bands) {
    bands->rows = std::clamp(BAND_BYTES / picture.stride, 1, height);
    if (bands->rows < height) {
        bands->picture = CreateCompatibleBitmap(compose, width, bands->rows);
        bands->mask = CreateBitmap(width, bands->rows, 1, 1, nullptr);
        Layout pictureBand, maskBand;
        if (!ReadLayout(bands->picture, &pictureBand) || pictureBand.bits != picture.bits ||
            pictureBand.stride != picture.stride || !ReadLayout(bands->mask, &maskBand) ||
            maskBand.stride != mask.stride)
            return false;
    }
    const std::size_t pixelBytes = std::size_t(picture.stride) * std::size_t(bands->rows);
    bands->pixels = static_cast<std::uint8_t*>(
        FoundationAllocate(pixelBytes + std::size_t(mask.stride) * std::size_t(bands->rows)));
    bands->marks = bands->pixels ? bands->pixels + pixelBytes : nullptr;
    return bands->pixels != nullptr;
}

} // namespace

void MarkOpaquePixels(HDC compose, HBITMAP picture, HDC sprite, HBITMAP mono, int width,
                      int height) {
    Layout pictureLayout, maskLayout;
    Rule rule;
    Bands bands;
    if (width <= 0 || height <= 0 || !ReadLayout(picture, &pictureLayout) ||
        !ReadLayout(mono, &maskLayout) || maskLayout.bits != 1 ||
        !AskRule(compose, picture, sprite, mono, pictureLayout.bits, &rule) ||
        !MakeBands(compose, pictureLayout, maskLayout, width, height, &bands)) {
        BitBlt(sprite, 0, 0, width, height, compose, 0, 0, NOTSRCCOPY);
        return;
    }
    for (int y = 0; y < height; y += bands.rows) {
        const int rows = std::min(bands.rows, height - y);
        if (bands.picture) {
            SelectObject(sprite, bands.picture);
            BitBlt(sprite, 0, 0, width, rows, compose, 0, y, SRCCOPY);
            SelectObject(sprite, mono);
        }
        GetBitmapBits(bands.picture ? bands.picture : picture, LONG(pictureLayout.stride) * rows,
                      bands.pixels);
        std::memset(bands.marks, 0, std::size_t(maskLayout.stride) * std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            MarkRow(bands.pixels + std::size_t(pictureLayout.stride) * std::size_t(row),
                    pictureLayout.bits, width, rule,
                    bands.marks + std::size_t(maskLayout.stride) * std::size_t(row));
        SetBitmapBits(bands.mask ? bands.mask : mono, DWORD(maskLayout.stride) * DWORD(rows),
                      bands.marks);
        if (bands.mask) {
            SelectObject(compose, bands.mask);
            BitBlt(sprite, 0, y, width, rows, compose, 0, 0, SRCCOPY);
            SelectObject(compose, picture);
        }
    }
}
