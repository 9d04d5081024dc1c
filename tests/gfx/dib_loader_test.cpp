// Picture loading from the test binary's resources: colour-table sizes,
// palette merging, the device bitmap, and a missing picture.
#include "gfx/device_bitmap.h"
#include "gfx/dib_loader.h"
#include "gfx/palette.h"
#include "host/host.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

namespace {

TEST(DibLoader, ColourTableSizeFollowsTheHeader) {
    const struct {
        WORD bits;
        DWORD used;
        int count;
    } cases[] = {{4, 0, 16}, {4, 5, 5}, {1, 0, 2}, {8, 0, 256}, {8, 20, 20}, {24, 0, 0}};
    for (const auto& c : cases) {
        BITMAPINFOHEADER header = {};
        header.biSize = sizeof header;
        header.biBitCount = c.bits;
        header.biClrUsed = c.used;
        EXPECT_EQ(DibColorCount(&header), c.count) << c.bits << " bits, " << c.used << " used";
    }
}

TEST(DibLoader, PicturesMergeTheirColoursAndBecomeDeviceBitmaps) {
    const struct {
        UINT id;
        std::int16_t width, height;
        std::int16_t paletteCount; // black plus the picture's other colours
    } cases[] = {
        {101, 85, 85, 16}, // 16 colours, black among them
        {140, 4, 4, 6},    // a table of five, without black
        {170, 8, 6, 16},
    };
    for (const auto& c : cases) {
        Palette palette;
        HBITMAP bitmap = LoadDibBitmap(win16::HostInstance(), c.id, palette);
        ASSERT_NE(bitmap, nullptr) << c.id;
        EXPECT_EQ(palette.Count(), c.paletteCount) << c.id;
        const DeviceBitmap device(bitmap);
        EXPECT_EQ(device.left, 0);
        EXPECT_EQ(device.Width(), c.width) << c.id;
        EXPECT_EQ(device.Height(), c.height) << c.id;
        const BitmapSize size(bitmap);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        HDC screen = GetDC(nullptr);
        EXPECT_EQ(device.bitsPerPixel, GetDeviceCaps(screen, BITSPIXEL)) << c.id;
        ReleaseDC(nullptr, screen);
        DeleteObject(bitmap);
    }
}

// Pictures whose header promises more than their bytes hold are refused
// before a byte of the table or the rows is touched (the buffers are exactly
// as long as the picture, so the sanitizer build sees any read past them).
TEST(DibLoader, PicturesThatPromiseMoreThanTheyHoldAreRefused) {
    const struct {
        const char* what;
        LONG width, height;
        WORD bits;
        DWORD used, headerSize;
        size_t bytes; // after the header
        bool made;
    } cases[] = {
        {"4-bit 4 x 4", 4, 4, 4, 0, 40, 64 + 16, true},
        {"8-bit top-down, two colours", 3, -2, 8, 2, 40, 8 + 8, true},
        {"4-bit, two of its sixteen colours", 4, 4, 4, 0, 40, 8 + 16, false},
        {"a billion colours", 1, 1, 8, 0x40000000, 40, 1024 + 4, false},
        {"rows past the end", 100, 100, 8, 2, 40, 8 + 10, false},
        {"a 108-byte header", 4, 4, 4, 0, 108, 68 + 64 + 16, false},
        {"shorter than its header", 4, 4, 4, 0, 40, 0, false},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + c.bytes);
        BITMAPINFOHEADER header = {};
        header.biSize = c.headerSize;
        header.biWidth = c.width;
        header.biHeight = c.height;
        header.biPlanes = 1;
        header.biBitCount = c.bits;
        header.biClrUsed = c.used;
        std::memcpy(dib.data(), &header, sizeof header);
        Palette palette;
        HBITMAP bitmap = MakeDeviceBitmap(dib.data(), DWORD(dib.size()), palette);
        EXPECT_EQ(bitmap != nullptr, c.made) << c.what;
        if (!c.made) {
            EXPECT_EQ(palette.Count(), 1) << c.what;
        }
        DeleteObject(bitmap);
    }
    BYTE tiny[8] = {};
    Palette palette;
    EXPECT_EQ(MakeDeviceBitmap(tiny, sizeof tiny, palette), nullptr);
}

TEST(DibLoader, MissingPictureGivesNothingAndChangesNothing) {
    Palette palette;
    EXPECT_EQ(LoadDibBitmap(win16::HostInstance(), 999, palette), nullptr);
    EXPECT_EQ(palette.Count(), 1);
    const DeviceBitmap empty(nullptr);
    EXPECT_EQ(empty.right, 0);
    EXPECT_EQ(empty.bottom, 0);
    EXPECT_EQ(empty.bitsPerPixel, 0);
}

} // namespace
