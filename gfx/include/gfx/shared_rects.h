// The two rectangles every animation object starts from: the empty one that
// bounds are reset to, and the whole usable plane that clips every object
// and that a background covers. They are shared so that the engine compares
// and copies one value instead of spelling the numbers in many places.
#pragma once

#include <windows.h>

extern RECT EmptyRect; // (0, 0, 0, 0)
extern RECT PlaneRect; // (-10000, -10000, 10000, 10000)

// Start-up routine: sets both rectangles.
void SharedRectsStartup(HINSTANCE instance);

// OffsetRect's answer as a value, inline for the moves and paints of every
// step: r moved by (dx, dy), its coordinates kept to 16 bits.
inline RECT Offset(const RECT& r, int dx, int dy) {
    return RECT{static_cast<SHORT>(r.left + dx), static_cast<SHORT>(r.top + dy),
                static_cast<SHORT>(r.right + dx), static_cast<SHORT>(r.bottom + dy)};
}
