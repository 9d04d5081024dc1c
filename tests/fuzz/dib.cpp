// Fuzz target over device-independent bitmaps: the input is a packed DIB
// for the picture loader, which must check it against its size before it
// touches a byte of it, and, where it holds what its header promises, for
// CreateDIBitmap itself (on the screen and on a monochrome memory context,
// with RGB colours and with palette indices).
#include "fuzz_host.h"
#include "gfx/dib_loader.h"
#include "gfx/palette.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The bytes CreateDIBitmap reads for a header it accepts (0: it refuses it).
uint64_t Need(const BITMAPINFOHEADER& h, UINT usage) {
    bool known = h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 24;
    if (h.biSize < sizeof h || !known || h.biWidth < 1 || h.biWidth > 32767 || h.biHeight == 0 ||
        h.biHeight > 32767 || h.biHeight < -32767 || h.biClrUsed > 256)
        return 0;
    uint64_t colours = h.biClrUsed ? h.biClrUsed : h.biBitCount == 24 ? 0 : 1u << h.biBitCount;
    uint64_t stride = (uint64_t(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    int64_t rows = h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight;
    return h.biSize + colours * (usage == DIB_PAL_COLORS ? 2 : 4) + stride * uint64_t(rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exactly as long as the input, so that any read past it is seen.
    std::vector<uint8_t> dib(data, data + size);
    {
        Palette palette;
        HBITMAP bitmap = MakeDeviceBitmap(dib.data(), DWORD(size), palette);
        DeleteObject(bitmap);
    }
    if (size < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof header);
    UINT usage = size % 2 ? DIB_PAL_COLORS : DIB_RGB_COLORS;
    uint64_t need = Need(header, usage);
    if (need == 0 || need > size || header.biSize > size)
        return 0;
    uint64_t colours = header.biClrUsed          ? header.biClrUsed
                       : header.biBitCount == 24 ? 0
                                                 : 1u << header.biBitCount;
    const uint8_t* bits = dib.data() + header.biSize + colours * (usage == DIB_PAL_COLORS ? 2 : 4);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    for (HDC dc : {screen, memory}) {
        HBITMAP bitmap = CreateDIBitmap(dc, &header, CBM_INIT, bits,
                                        reinterpret_cast<const BITMAPINFO*>(dib.data()), usage);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return 0;
}
