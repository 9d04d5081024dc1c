// Start-up and shut-down of GDI: the screen in the format the settings name,
// and the stock objects.
#include "gdi_startup.h"
#include "font_face.h"
#include "gdi_internal.h"
#include "surface.h"

#include <cstdio>

namespace win16 {

namespace {
uint32_t paletteIds;
} // namespace

uint32_t NextPaletteId() {
    return ++paletteIds;
}

bool GdiStartup(const Settings& settings) {
    int width = settings.screenWidth > 0 ? settings.screenWidth : 640;
    int height = settings.screenHeight > 0 ? settings.screenHeight : 480;
    PixelFormat format = settings.screenBits == 4 ? PixelFormat::Indexed4 : PixelFormat::Indexed8;
    if (!ScreenCreate(width, height, format)) {
        std::fprintf(stderr, "GDI: cannot make a %dx%d screen of %d bits\n", width, height,
                     settings.screenBits);
        return false;
    }
    return CreateStockObjects();
}

void GdiShutdown() {
    FreeLeftovers();
    DestroyStockObjects();
    ReleaseFaces();
}

} // namespace win16
