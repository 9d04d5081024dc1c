// The stage palette: one logical palette that every picture on a stage is
// shown through. It starts with black alone and grows by each colour that a
// newly loaded picture brings and that it does not hold exactly yet; entries
// never move, so pictures converted earlier keep their indices.
#pragma once

#include <windows.h>

#include <cstdint>

// The one-entry palette (black) that every Palette is created from.
extern const LOGPALETTE PaletteTemplate;

// Exchanges bytes 0 and 2 of each of the n 4-byte entries: RGBQUAD order
// (blue, green, red, reserved) to PALETTEENTRY order (red, green, blue,
// flags) and back.
void SwapRedBlue(void* entries, int n);

class Palette {
  public:
    Palette();
    Palette(const Palette&) = delete;
    Palette& operator=(const Palette&) = delete;
    ~Palette();

    // Adds the colours of a picture's colour table (n RGBQUADs) that the
    // palette lacks. The table is rewritten during the call and restored
    // before it returns.
    Palette& MergeColors(int n, void* entries);

    HPALETTE Handle() const { return handle; }
    std::int16_t Count() const { return count; }

  private:
    HPALETTE handle;
    std::int16_t count; // always the palette's size in GDI
};
