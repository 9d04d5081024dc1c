// Colour matching per pixel format.
#include "color_map.h"

#include "colors.h"

namespace win16 {

namespace {
Rgb EntryRgb(const PALETTEENTRY& e) {
    return Rgb{e.peRed, e.peGreen, e.peBlue};
}

const Palette* PaletteOfDc(const DeviceContext& dc) {
    const Palette* p = PaletteOf(dc.state.palette);
    return p ? p : PaletteOf(DefaultPalette());
}
} // namespace

int NearestEntry(const Palette& palette, Rgb c) {
    int best = 0, bestDistance = -1;
    for (size_t i = 0; i < palette.entries.size(); ++i) {
        int d = ColorDistance(EntryRgb(palette.entries[i]), c);
        if (bestDistance < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return best;
}

uint8_t MappedIndex(const Palette& palette, int i) {
    if (i < 0 || size_t(i) >= palette.entries.size())
        i = 0;
    if (size_t(i) < palette.mapping.size())
        return palette.mapping[size_t(i)];
    return palette.entries.empty() ? 0 : NearestStaticIndex(EntryRgb(palette.entries[size_t(i)]));
}

Rgb ResolveColor(const DeviceContext& dc, COLORREF color) {
    const Palette* p = PaletteOfDc(dc);
    switch (color >> 24) {
    case 1: {
        size_t i = color & 0xFFFF;
        if (!p || p->entries.empty())
            return Rgb{};
        return EntryRgb(p->entries[i < p->entries.size() ? i : 0]);
    }
    default:
        return RgbOf(color);
    }
}

uint8_t PixelFor(const DeviceContext& dc, COLORREF color, PixelFormat format) {
    switch (format) {
    case PixelFormat::Mono1:
        return NearestMono(ResolveColor(dc, color));
    case PixelFormat::Indexed4:
        return NearestVgaIndex(ResolveColor(dc, color));
    case PixelFormat::Indexed8:
        break;
    }
    uint32_t kind = color >> 24;
    if (kind != 1 && kind != 2) // a plain RGB needs no palette
        return NearestStaticIndex(RgbOf(color));
    const Palette* p = PaletteOfDc(dc);
    if (kind == 1)
        return p ? MappedIndex(*p, int(color & 0xFFFF)) : 0;
    return p ? MappedIndex(*p, NearestEntry(*p, RgbOf(color))) : NearestStaticIndex(RgbOf(color));
}

Rgb ColorOfPixel(PixelFormat format, uint8_t value) {
    switch (format) {
    case PixelFormat::Mono1:
        return value & 1 ? Rgb{255, 255, 255} : Rgb{};
    case PixelFormat::Indexed4:
        return kVgaColors[value & 15];
    case PixelFormat::Indexed8:
        break;
    }
    if (TheScreen().format == PixelFormat::Indexed8)
        return TheScreen().palette[value];
    // An 8-bit bitmap on the 4-bit screen: only the static colours have a meaning.
    return value < 10 ? kStaticColors[value] : value >= 246 ? kStaticColors[value - 236] : Rgb{};
}

} // namespace win16
