// Picture loading. The pixels are converted in the context of the window
// that has the focus (or the screen's), with the stage palette selected and
// realized there, so that they map to the colours the screen shows.
#include "gfx/dib_loader.h"

#include "gfx/memory_block.h"
#include "gfx/palette.h"

#include <cstdint>
#include <cstring>

int DibColorCount(const BITMAPINFOHEADER* header) {
    if (header->biClrUsed)
        return static_cast<int>(header->biClrUsed);
    switch (header->biBitCount) {
    case 1:
    case 4:
    case 8:
        return 1 << header->biBitCount;
    default:
        return 0;
    }
}

bool DibFits(const void* dib, DWORD size) {
    if (size < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof header);
    // The table is read at byte 40: a header of another size would put it
    // elsewhere.
    if (header.biSize != sizeof header)
        return false;
    const DWORD depth = header.biBitCount <= 8 ? DWORD(1) << header.biBitCount : 256;
    if (header.biClrUsed > depth)
        return false;
    std::uint64_t need = sizeof header + 4 * std::uint64_t(DibColorCount(&header));
    if (header.biCompression == BI_RGB && (header.biBitCount == 1 || header.biBitCount == 4 ||
                                           header.biBitCount == 8 || header.biBitCount == 24)) {
        if (header.biWidth < 1 || header.biHeight == 0)
            return false;
        const std::uint64_t rowBytes =
            (std::uint64_t(header.biWidth) * header.biBitCount + 31) / 32 * 4;
        const std::int64_t rows = header.biHeight;
        need += rowBytes * std::uint64_t(rows < 0 ? -rows : rows);
    }
    return need <= size;
}

HBITMAP LoadDibBitmap(HINSTANCE instance, UINT id, Palette& palette) {
    HRSRC found = FindResource(instance, MAKEINTRESOURCE(id), RT_BITMAP);
    ResourceBlock block(found ? LoadResource(instance, found) : nullptr);
    void* dib = block.Lock();
    if (!dib)
        return nullptr;
    HBITMAP bitmap = MakeDeviceBitmap(dib, SizeofResource(instance, found), palette);
    block.Unlock();
    return bitmap;
}

HBITMAP MakeDeviceBitmap(void* dib, DWORD size, Palette& palette) {
    if (!DibFits(dib, size))
        return nullptr;
    auto* header = static_cast<BITMAPINFOHEADER*>(dib);
    const int n = DibColorCount(header);
    auto* bytes = static_cast<BYTE*>(dib);
    palette.MergeColors(n, bytes + sizeof(BITMAPINFOHEADER));

    HWND focus = GetFocus();
    HDC context = GetDC(focus);
    HPALETTE previous = SelectPalette(context, palette.Handle(), FALSE);
    RealizePalette(context);
    HBITMAP bitmap =
        CreateDIBitmap(context, header, CBM_INIT, bytes + sizeof(BITMAPINFOHEADER) + 4 * n,
                       reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
    SelectPalette(context, previous, FALSE);
    ReleaseDC(focus, context);
    return bitmap;
}
