// DIB conversion: each colour-table entry is matched once; 24-bit pixels are
// matched through a small cache, since pictures repeat their colours.
#include "dib.h"

#include "blit.h"
#include "color_map.h"
#include "gdi_internal.h"
#include "kernel/pages.h"

#include <cstring>
#include <new>

namespace win16 {

bool ReadDibLayout(const BITMAPINFOHEADER& h, DibLayout* l) {
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1)
        return false;
    if (h.biCompression != BI_RGB) {
        ReportMissing("CreateDIBitmap: compressed bitmaps");
        return false;
    }
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24)
        return false;
    if (h.biWidth < 1 || h.biWidth > 32767 || h.biHeight == 0 || h.biHeight < -32767 ||
        h.biHeight > 32767)
        return false;
    int maxColors = h.biBitCount == 24 ? 256 : 1 << h.biBitCount;
    if (h.biClrUsed > DWORD(maxColors))
        return false;
    l->width = int(h.biWidth);
    l->height = h.biHeight < 0 ? -int(h.biHeight) : int(h.biHeight);
    l->topDown = h.biHeight < 0;
    l->bitCount = h.biBitCount;
    l->colors = h.biClrUsed ? int(h.biClrUsed) : h.biBitCount == 24 ? 0 : maxColors;
    l->stride = ((l->width * l->bitCount + 31) / 32) * 4;
    if (h.biSizeImage && h.biSizeImage < DWORD(l->stride) * DWORD(l->height))
        return false;
    return true;
}

namespace {

struct ColorCache {
    static constexpr int kSize = 1024;
    uint32_t key[kSize];
    uint8_t value[kSize];
    ColorCache() { std::memset(key, 0xFF, sizeof key); }
};

// Entry i of the colour table, which follows the header at the header's own
// size (40 bytes, 108 or 124 for the later versions).
uint8_t TableColor(const DeviceContext& dc, const BITMAPINFO& info, UINT usage, int i,
                   PixelFormat f) {
    const uint8_t* table = reinterpret_cast<const uint8_t*>(&info) + info.bmiHeader.biSize;
    if (usage == DIB_PAL_COLORS) {
        WORD index;
        std::memcpy(&index, table + 2 * i, sizeof index);
        return PixelFor(dc, PALETTEINDEX(index), f);
    }
    RGBQUAD q;
    std::memcpy(&q, table + 4 * i, sizeof q);
    return PixelFor(dc, PALETTERGB(q.rgbRed, q.rgbGreen, q.rgbBlue), f);
}

// One row of 1, 4 or 8 bits as one device value a byte, through the table.
// Whole source bytes at a time: the depth is decided once a row, not once
// a pixel.
void IndexedRow(const uint8_t* src, int bitCount, int width, const uint8_t* table,
                const uint16_t* pairs, uint8_t* out) {
    int x = 0;
    switch (bitCount) {
    case 1:
        for (; x + 8 <= width; x += 8, ++src)
            for (int bit = 0; bit < 8; ++bit)
                out[x + bit] = table[(*src >> (7 - bit)) & 1];
        for (int bit = 0; x < width; ++x, ++bit)
            out[x] = table[(*src >> (7 - bit)) & 1];
        break;
    case 4:
        // Eight pixels a turn: the four source bytes are read before any
        // pixel is stored, since the row written may be any memory.
        for (; x + 8 <= width; x += 8, src += 4) {
            const uint8_t a = src[0], b = src[1], c = src[2], d = src[3];
            uint8_t eight[8];
            std::memcpy(eight, &pairs[a], 2);
            std::memcpy(eight + 2, &pairs[b], 2);
            std::memcpy(eight + 4, &pairs[c], 2);
            std::memcpy(eight + 6, &pairs[d], 2);
            std::memcpy(out + x, eight, 8);
        }
        for (; x + 2 <= width; x += 2, ++src)
            std::memcpy(out + x, &pairs[*src], 2);
        if (x < width)
            out[x] = table[*src >> 4];
        break;
    default:
        for (; x < width; ++x)
            out[x] = table[src[x]];
        break;
    }
}

// One row of 24-bit pixels, each colour matched once through the cache.
void TrueColorRow(const DeviceContext& dc, const uint8_t* src, int width, PixelFormat f,
                  ColorCache* cache, uint8_t* out) {
    for (int x = 0; x < width; ++x, src += 3) {
        if (!cache) {
            out[x] = PixelFor(dc, PALETTERGB(src[2], src[1], src[0]), f);
            continue;
        }
        uint32_t rgb = uint32_t(src[2]) | uint32_t(src[1]) << 8 | uint32_t(src[0]) << 16;
        uint32_t slot = (rgb * 2654435761u) >> 22;
        if (cache->key[slot] != rgb) {
            cache->key[slot] = rgb;
            cache->value[slot] = PixelFor(dc, PALETTERGB(src[2], src[1], src[0]), f);
        }
        out[x] = cache->value[slot];
    }
}

} // namespace

void ConvertDib(const DeviceContext& dc, const DibLayout& l, const BITMAPINFO& info, UINT usage,
                const uint8_t* bits, Bitmap& out) {
    PixelFormat f = out.format;
    uint8_t table[256] = {};
    for (int i = 0; i < l.colors && l.bitCount != 24; ++i)
        table[i] = TableColor(dc, info, usage, i, f);
    for (int i = l.colors; i < 256; ++i)
        table[i] = table[0];
    // 4-bit rows go a byte (two pixels) at a time.
    uint16_t pairs[256];
    if (l.bitCount == 4)
        for (int b = 0; b < 256; ++b) {
            const uint8_t two[2] = {table[b >> 4], table[b & 0x0F]};
            std::memcpy(&pairs[b], two, 2);
        }
    ColorCache* cache = l.bitCount == 24 ? new (std::nothrow) ColorCache : nullptr;
    PixelView v = out.View();
    // 8-bit bitmaps take the values straight into their rows; the packed
    // formats go through a scratch row.
    const bool direct = f == PixelFormat::Indexed8;
    for (int y = 0; y < l.height; ++y) {
        const uint8_t* src = bits + size_t(l.stride) * size_t(l.topDown ? y : l.height - 1 - y);
        uint8_t* row = direct ? v.Row(y) : ScratchRow(0);
        if (l.bitCount == 24)
            TrueColorRow(dc, src, l.width, f, cache, row);
        else
            IndexedRow(src, l.bitCount, l.width, table, pairs, row);
        if (!direct)
            PackRow(v, 0, y, l.width, row);
    }
    delete cache;
}

} // namespace win16

using namespace win16;

HBITMAP WINAPI CreateDIBitmap(HDC h, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage) {
    DeviceContext* dc = DcOf(h);
    DibLayout size, data;
    if (!dc || !header || !ReadDibLayout(*header, &size))
        return nullptr;
    bool fill = (init & CBM_INIT) != 0;
    if (fill &&
        (!bits || !info || !ReadDibLayout(info->bmiHeader, &data) || usage > DIB_PAL_COLORS))
        return nullptr;
    if (fill && (data.width != size.width || data.height != size.height))
        return nullptr;
    PixelFormat f = TheScreen().format;
    if (dc->kind == DcKind::Memory)
        if (Bitmap* selected = BitmapOf(dc->state.bitmap))
            f = selected->format;
    Bitmap* b = NewBitmap(size.width, size.height, f, Discard::Never);
    if (!b)
        return nullptr;
    if (fill) {
        // The conversion writes every row.
        PopulatePages(b->bits, size_t(b->stride) * size_t(b->height));
        ConvertDib(*dc, data, *info, usage, static_cast<const uint8_t*>(bits), *b);
    }
    return RegisterBitmap(b);
}
