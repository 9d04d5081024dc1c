// The API of device-dependent bitmaps: creation in monochrome or a device
// format, compatible and discardable bitmaps, and their bits.
#include "device_context.h"
#include "gdi_internal.h"

#include <cstring>

namespace win16 {
namespace {

// The creation calls settle on a pixel format, from planes and depth or from a context, then make
// a bitmap with NewBitmap and return the handle RegisterBitmap gives it. GetBitmapBits and
// SetBitmapBits resolve such a handle again and copy raw rows, refusing a bitmap that has been
// discarded.
bool FormatFor(UINT planes, UINT bitsPerPixel, PixelFormat* format) {
    // Only the product counts: 4 planes of 1 bit and 1 plane of 4 bits both become Indexed4, while
    // 1 plane of 24 bits is refused.
    switch (planes * bitsPerPixel) {
    case 1:
        *format = PixelFormat::Mono1;
        return true;
    case 4:
        *format = PixelFormat::Indexed4;
        return true;
    case 8:
        *format = PixelFormat::Indexed8;
        return true;
    default:
        return false;
    }
}

// The format CreateCompatibleBitmap gives: that of the context's bitmap, or
// the display's for a screen context.
bool CompatibleFormat(HDC h, PixelFormat* format) {
    DeviceContext* dc = h ? DcOf(h) : nullptr;
    if (h && !dc)
        return false;
    // A null handle arrives here as a null dc and counts as the screen; a handle that names no
    // context has already failed.
    if (!dc || dc->kind == DcKind::Screen) {
        *format = TheScreen().format;
        return true;
    }
    Bitmap* b = BitmapOf(dc->state.bitmap);
    *format = b ? b->format : PixelFormat::Mono1;
    return true;
}

HBITMAP Compatible(HDC dc, int width, int height, Discard discard) {
    PixelFormat f;
    if (!CompatibleFormat(dc, &f))
        return nullptr;
    return RegisterBitmap(NewBitmap(width, height, f, discard));
}

} // namespace

// Bitmap bits as programs pass them: rows padded to 16 bits, top row first.
void CopyBitsIn(Bitmap& b, const void* bits) {
    // The caller's buffer must hold all rows: with a stride of 4 and 10 rows, 40 bytes are read.
    std::memcpy(b.bits, bits, size_t(b.stride) * size_t(b.height));
}

} // namespace win16

using namespace win16;

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                            const void* bits) {
    PixelFormat f;
    if (!FormatFor(planes, bitsPerPixel, &f))
        return nullptr;
    Bitmap* b = NewBitmap(width, height, f, Discard::Never);
    if (b && bits)
        CopyBitsIn(*b, bits);
    return RegisterBitmap(b);
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bm) {
    if (!bm)
        return nullptr;
    // bmWidthBytes is not consulted; rows are read at the new bitmap's own stride.
    return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
    return Compatible(dc, width, height, Discard::Never);
}

HBITMAP WINAPI CreateDiscardableBitmap(HDC dc, int width, int height) {
    return Compatible(dc, width, height, Discard::Allowed);
}

LONG WINAPI GetBitmapBits(HBITMAP h, LONG count, void* bits) {
    Bitmap* b = BitmapOf(h);
    // A negative count has to stop here, since the size_t cast below would turn it into a huge
    // length.
    if (!b || b->Discarded() || !bits || count <= 0)
        return 0;
    LONG total = LONG(b->stride) * b->height;
    LONG n = count < total ? count : total;
    std::memcpy(bits, b->bits, size_t(n));
    return n;
}

LONG WINAPI SetBitmapBits(HBITMAP h, DWORD count, const void* bits) {
    Bitmap* b = BitmapOf(h);
    if (!b || b->Discarded() || !bits)
        return 0;
    DWORD total = DWORD(b->stride) * DWORD(b->height);
    // A count past the end is cut to the bitmap's size; a smaller one leaves the remaining bytes
    // as they were.
    DWORD n = count < total ? count : total;
    std::memcpy(b->bits, bits, n);
    return LONG(n);
}
