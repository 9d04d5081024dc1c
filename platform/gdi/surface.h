// The screen's pixels, shared by GDI (which draws into them) and the display
// back ends (which show them).
//
// GDI marks every rectangle it changes as dirty; a back end presents the dirty
// area and clears it. On the 8-bit screen the pixels are indices into the
// system palette, whose serial number changes whenever an entry changes, so a
// back end knows to present the whole screen again.
#pragma once

#include "region.h"

#include <cstdint>
#include <vector>

namespace win16 {

// The largest width or height of a bitmap (and of the screen, which is one).
constexpr int kMaxBitmapSide = 32767;

enum class PixelFormat : uint8_t {
    Mono1,    // 1 bit per pixel, bit 7 leftmost, 1 = white
    Indexed4, // 4 bits per pixel, high nibble leftmost, the 16 VGA colours
    Indexed8, // 8 bits per pixel, indices into the system palette
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Screen {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Indexed8;
    int stride = 0;              // bytes per row
    std::vector<uint8_t> pixels; // stride * height bytes, top row first
    Rgb palette[256];            // system palette (8-bit) or the 16 VGA colours (4-bit)
    uint32_t paletteSerial = 0;  // changes whenever palette[] changes
    Region dirty;                // changed since the last present, in screen coordinates
    uint32_t dirtyMarks = 0;     // counts the changes marked, to tell that drawing happened
    bool keepDirty = true;       // false while nothing needs the area: changes are only counted

    void MarkDirty(const Rect& r) {
        if (keepDirty)
            dirty.Add(Intersect(r, Rect{0, 0, width, height}));
        ++dirtyMarks;
    }
    // The colour shown at (x, y).
    Rgb ColorAt(int x, int y) const;
};

// The one screen of this process; created by GDI at start-up.
Screen& TheScreen();

// (Re)creates the screen: black pixels, the static colours of the format in
// the palette, everything dirty. USER's display back end calls it during its
// start-up to size the screen to the host display, before any program code
// runs. false (and the screen unchanged) for sizes outside 1..kMaxScreenSide
// or a format other than 4 or 8 bits.
bool ScreenCreate(int width, int height, PixelFormat format);

} // namespace win16
