// The screen as the user sees it: GDI's pixels through the palette, with the
// cursor drawn over them. The cursor is only ever drawn into these copies,
// never into the screen GDI draws on.
#pragma once

#include "display.h"

#include <cstdint>
#include <vector>

namespace win16 {

// The area the arrow cursor covers at its position (empty while hidden).
Rect CursorArea(const CursorState& cursor);

// What the cursor shows at screen pixel (x, y): 0 nothing, 1 black, 2 white.
int CursorPixel(const CursorState& cursor, int x, int y);

// The 0x00RRGGBB colour of each pixel value (PaletteSize entries).
void RgbTable(const Screen& screen, uint32_t table[256]);

// Writes rectangle r of the screen as 0x00RRGGBB pixels, row by row, to dst
// (pitch in pixels), with the cursor over it.
void ComposeRgb(const Screen& screen, const Rect& r, const CursorState& cursor, uint32_t* dst,
                int pitch);

// The same as pixel values of the screen's own format (palette indices), for
// recordings that keep the palette.
void ComposeIndexed(const Screen& screen, const Rect& r, const CursorState& cursor, uint8_t* dst,
                    int pitch);

// The colours a pixel value shows on this screen (entries: 256, 16 or 2).
int PaletteSize(const Screen& screen);

} // namespace win16
