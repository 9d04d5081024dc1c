// Small records for device-dependent bitmaps: the bitmap's rectangle, its
// handle and its depth, measured once so that drawing code needs no GDI
// query. A DeviceBitmap never deletes its handle; its owner does.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

class DeviceContext;

// Width and height of a bitmap, as GetObject reports them.
struct BitmapSize {
    explicit BitmapSize(HBITMAP bitmap);
    std::int16_t width = 0;
    std::int16_t height = 0;
};

struct DeviceBitmap {
    // Wraps an existing handle and measures it (0 keeps the empty rectangle).
    explicit DeviceBitmap(HBITMAP bitmap);
    // A new bitmap in the format of the bitmap selected in the context.
    DeviceBitmap(const DeviceContext& context, int width, int height);

    // Grows the rectangle by the bitmap's size and records its depth; does
    // nothing when GetObject fails.
    void Measure();

    std::int16_t Width() const { return static_cast<std::int16_t>(right - left); }
    std::int16_t Height() const { return static_cast<std::int16_t>(bottom - top); }

    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    HBITMAP handle = nullptr;
    std::uint8_t bitsPerPixel = 0;

    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
};
