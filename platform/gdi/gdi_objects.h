// The objects behind GDI handles: bitmaps, brushes, pens and palettes (fonts
// live in font.h). Each knows how many device-context states refer to it, so
// that deleting an object still in use can be refused instead of leaving a
// context with a dangling selection.
#pragma once

#include "kernel/handles.h"
#include "pixel_view.h"
#include "surface.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace win16 {

struct DeviceContext;

enum class Stock : uint8_t { No, Yes };

struct GdiObject {
    int uses = 0;            // selections in contexts, saved states included
    Stock stock = Stock::No; // stock objects are never deleted
};

enum class Discard : uint8_t { Never, Allowed };

struct Bitmap : GdiObject {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Mono1;
    int stride = 0;
    uint8_t* bits = nullptr; // null once discarded; inside `block`, on a cache line
    void* block = nullptr;   // the allocation holding the bits
    Discard discard = Discard::Never;
    DeviceContext* holder = nullptr; // the one context it is selected into

    ~Bitmap() { FreeBits(); }
    void FreeBits() {
        std::free(block);
        block = nullptr;
        bits = nullptr;
    }
    PixelView View() const { return PixelView{bits, width, height, stride, format}; }
    bool Discarded() const { return bits == nullptr; }
};

enum class BrushStyle : uint8_t { Solid, Null };

struct Brush : GdiObject {
    BrushStyle style = BrushStyle::Solid;
    COLORREF color = 0;
};

struct Pen : GdiObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Palette : GdiObject {
    std::vector<PALETTEENTRY> entries;
    // System-palette index of each entry as of the last realization; valid
    // for the first `mapped` entries, the rest map to the nearest static colour.
    std::vector<uint8_t> mapping;
    uint32_t id = 0; // names the palette as owner of system-palette entries
};

// Creates a bitmap with zeroed bits; null when the size is refused (not
// positive, or more than the layer allows for one bitmap) or memory is short.
Bitmap* NewBitmap(int width, int height, PixelFormat format, Discard discard);
HBITMAP RegisterBitmap(Bitmap* bitmap); // 0 (bitmap freed) when out of handles

// Every live GDI handle is on a list, so that GDI's shut-down can free what
// programs left behind (Windows 3.1 programs rarely delete everything).
void TrackHandle(uintptr_t handle);
void UntrackHandle(uintptr_t handle);

// Gives an object its handle; frees it and returns 0 when out of handles.
template <class H, class T> H Adopt(T* object, HandleKind kind) {
    if (!object)
        return nullptr;
    uintptr_t h = HandleNew(kind, object);
    if (!h)
        delete object;
    else
        TrackHandle(h);
    return reinterpret_cast<H>(h);
}

// Inline: every blit and selection looks its bitmaps up.
inline Bitmap* BitmapOf(HBITMAP handle) {
    return HandleObject<Bitmap>(handle, HandleKind::Bitmap);
}
Brush* BrushOf(HBRUSH handle);
Pen* PenOf(HPEN handle);
Palette* PaletteOf(HPALETTE handle);

// The 1 x 1 monochrome bitmap every new memory context holds.
HBITMAP DefaultBitmap();
HPALETTE DefaultPalette();

} // namespace win16
