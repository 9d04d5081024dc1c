// DIB conversion: each colour-table entry is matched once; 24-bit pixels are
// matched through a small cache, since pictures repeat their colours.
#include "dib.h"

#include "blit.h"
#include "color_map.h"
#include "gdi_internal.h"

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

} // namespace

void ConvertDib(const DeviceContext& dc, const DibLayout& l, const BITMAPINFO& info, UINT usage,
                const uint8_t* bits, Bitmap& out) {
    PixelFormat f = out.format;
    uint8_t table[256] = {};
    for (int i = 0; i < l.colors && l.bitCount != 24; ++i)
        table[i] = TableColor(dc, info, usage, i, f);
    for (int i = l.colors; i < 256; ++i)
        table[i] = table[0];
    ColorCache* cache = l.bitCount == 24 ? new (std::nothrow) ColorCache : nullptr;
    uint8_t* row = ScratchRow(0);
    PixelView v = out.View();
    for (int y = 0; y < l.height; ++y) {
        const uint8_t* src = bits + size_t(l.stride) * size_t(l.topDown ? y : l.height - 1 - y);
        for (int x = 0; x < l.width; ++x) {
            switch (l.bitCount) {
            case 1:
                row[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                row[x] = table[(x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4];
                break;
            case 8:
                row[x] = table[src[x]];
                break;
            default: {
                const uint8_t* p = src + 3 * x;
                uint32_t rgb = uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16;
                if (!cache) {
                    row[x] = PixelFor(dc, PALETTERGB(p[2], p[1], p[0]), f);
                    break;
                }
                uint32_t slot = (rgb * 2654435761u) >> 22;
                if (cache->key[slot] != rgb) {
                    cache->key[slot] = rgb;
                    cache->value[slot] = PixelFor(dc, PALETTERGB(p[2], p[1], p[0]), f);
                }
                row[x] = cache->value[slot];
                break;
            }
            }
        }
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
    if (fill)
        ConvertDib(*dc, data, *info, usage, static_cast<const uint8_t*>(bits), *b);
    return RegisterBitmap(b);
}
