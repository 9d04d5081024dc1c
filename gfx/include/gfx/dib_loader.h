// Turning a 16-colour picture of the program's resources into a bitmap in
// the display's format, after merging its colours into the stage palette.
//
// A packed device-independent bitmap, as the resource holds it:
//   offset 0       BITMAPINFOHEADER (40 bytes; other header sizes are not read)
//   offset 40      colour table, n RGBQUADs: biClrUsed, or 2^biBitCount for
//                  1, 4 and 8 bits per pixel, else none
//   offset 40+4n   the pixel rows
#pragma once

#include <windows.h>

class Palette;

// Number of colour-table entries of a packed DIB.
int DibColorCount(const BITMAPINFOHEADER* header);

// Whether `size` bytes hold all the packed DIB promises: the 40-byte header,
// a colour table of at most 256 entries (no more than its bit depth has) and,
// for uncompressed pixels of 1, 4, 8 or 24 bits, every row.
bool DibFits(const void* dib, DWORD size);

// The bitmap resource `id` of the module as a device bitmap; 0 on failure.
HBITMAP LoadDibBitmap(HINSTANCE instance, UINT id, Palette& palette);

// A device bitmap from a packed DIB of `size` bytes in writable memory; 0
// (with the palette unchanged) on failure, also when the DIB does not fit.
HBITMAP MakeDeviceBitmap(void* dib, DWORD size, Palette& palette);
