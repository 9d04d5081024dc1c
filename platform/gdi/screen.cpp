// The screen device: its pixels and, on the 8-bit screen, the system palette
// with the static colours at both ends.
#include "colors.h"
#include "gdi_internal.h"
#include "kernel/pages.h"
#include "pixel_view.h"
#include "settings/settings.h"
#include "surface.h"

namespace win16 {

namespace {
Screen screen;

// Room for the whole screen, its pages populated in one call: every pixel is
// written at once.
void ReserveScreen(std::vector<uint8_t>& pixels, std::size_t bytes) {
    if (pixels.capacity() >= bytes)
        return;
    std::vector<uint8_t>().swap(pixels);
    pixels.reserve(bytes);
    PopulatePages(pixels.data(), bytes);
}

} // namespace

Screen& TheScreen() {
    return screen;
}

// The screen is drawn on like any bitmap.
static_assert(kMaxScreenSide <= kMaxBitmapSide, "the screen is no larger than a bitmap may be");

bool ScreenCreate(int width, int height, PixelFormat format) {
    if (width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide ||
        format == PixelFormat::Mono1)
        return false;
    screen.width = width;
    screen.height = height;
    screen.format = format;
    screen.stride = WordAlignedStride(format, width);
    const std::size_t bytes = std::size_t(screen.stride) * std::size_t(height);
    ReserveScreen(screen.pixels, bytes);
    screen.pixels.assign(bytes, 0);
    for (Rgb& c : screen.palette)
        c = Rgb{};
    if (format == PixelFormat::Indexed8) {
        for (int i = 0; i < kStaticColorCount; ++i)
            screen.palette[StaticIndex(i)] = kStaticColors[i];
    } else {
        for (int i = 0; i < 16; ++i)
            screen.palette[i] = kVgaColors[i];
    }
    ++screen.paletteSerial;
    ResetPaletteManager();
    screen.dirty = Region(Rect{0, 0, width, height});
    return true;
}

Rgb Screen::ColorAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Rgb{};
    PixelView v{const_cast<uint8_t*>(pixels.data()), width, height, stride, format};
    return palette[ReadPixel(v, x, y)];
}

} // namespace win16
