// Access to resources for the other parts of the layer: GDI draws icons and
// reads bitmaps, USER builds dialogs from their templates.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace win16 {

// The bytes of a resource of a module (null instance: the program), found as
// FindResource finds it; false when there is none. The bytes are read-only
// and live as long as the module.
bool FindResourceBytes(HINSTANCE instance, LPCSTR type, LPCSTR name, const uint8_t** data,
                       size_t* size);

// The picture behind an HICON or HCURSOR of LoadIcon/LoadCursor.
struct IconImage {
    int stockId = 0; // IDI_ or IDC_ value of a system icon or cursor, else 0
    int width = 0;   // in pixels
    int height = 0;  // of the picture, without the mask
    int bitCount = 0;
    int hotX = 0, hotY = 0; // cursors only
    // The image resource: a DIB (BITMAPINFOHEADER with the doubled height,
    // colour table, XOR pixels, AND mask) or a PNG; null for system ones.
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool isPng = false;
};

const IconImage* IconImageOf(HICON icon);       // null when not an icon
const IconImage* CursorImageOf(HCURSOR cursor); // null when not a cursor

} // namespace win16
