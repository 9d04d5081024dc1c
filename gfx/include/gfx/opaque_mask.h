// The first step of every mask: which pixels of a picture are opaque. The
// colour-to-monochrome copy that answers it goes through the display's
// colour matching for every pixel; reading the picture's own bytes instead
// answers it a row of bytes at a time, with the same result.
#pragma once

#include <windows.h>

// Sets each pixel of `mono` (a monochrome bitmap of the picture's size,
// selected into `sprite`) to 1 where the picture selected into `compose`
// differs from compose's background colour and to 0 where it equals it:
// the inverse of what BitBlt from compose to sprite with SRCCOPY gives.
// Pictures of 1, 4 or 8 bits are read through their bytes, in bands of a
// few kilobytes; any other format, or a band that cannot be had, takes the
// copy itself (NOTSRCCOPY). Both contexts hold what they held before.
void MarkOpaquePixels(HDC compose, HBITMAP picture, HDC sprite, HBITMAP mono, int width,
                      int height);
