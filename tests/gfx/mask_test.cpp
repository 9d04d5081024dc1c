// Masks and blackened pictures: MakeMask gives, byte for byte, what the plain
// sequence of copies gives (a monochrome copy against the key colour,
// expanded, ANDed into the picture and inverted in place), for pictures that
// are read whole and for larger ones read in bands, with monochrome and
// colour masks, and when there is no memory for the bands.
#include "foundation/memory.h"
#include "gfx/bitmap_source.h"
#include "gfx/device_bitmap.h"
#include "gfx/dib_loader.h"
#include "gfx/palette.h"
#include "host/host.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> BitsOf(HBITMAP bitmap) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    std::vector<BYTE> bits(size_t(info.bmWidthBytes) * size_t(info.bmHeight));
    GetBitmapBits(bitmap, LONG(bits.size()), bits.data());
    return bits;
}

// A bitmap of the same format and bytes.
HBITMAP CopyOf(HBITMAP bitmap) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    HBITMAP copy =
        CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, nullptr);
    const std::vector<BYTE> bits = BitsOf(bitmap);
    SetBitmapBits(copy, DWORD(bits.size()), bits.data());
    return copy;
}

// The mask as the plain copies make it, blackening the picture on the way.
HBITMAP ReferenceMask(HBITMAP picture, int w, int h, const StageDevices& stage) {
    HDC compose = stage.composeDC, sprite = stage.spriteDC;
    HPALETTE palette = stage.palette->Handle();
    HPALETTE oldPalette = SelectPalette(compose, palette, FALSE);
    HGDIOBJ oldCompose = SelectObject(compose, picture);
    const COLORREF key = GetPixel(compose, 0, 0);
    HBITMAP mono = CreateCompatibleBitmap(sprite, w, h);
    SetBkColor(compose, PALETTEINDEX(GetNearestPaletteIndex(palette, key)));
    HGDIOBJ oldSprite = SelectObject(sprite, mono);
    BitBlt(sprite, 0, 0, w, h, compose, 0, 0, SRCCOPY);
    SetBkColor(compose, RGB(0, 0, 0));
    SetTextColor(compose, RGB(255, 255, 255));
    HBITMAP mask = mono;
    if (ColorMasks == 1) {
        mask = CreateCompatibleBitmap(compose, w, h);
        SelectObject(compose, mask);
        BitBlt(compose, 0, 0, w, h, sprite, 0, 0, SRCCOPY);
        SelectObject(compose, picture);
        SelectObject(sprite, mask);
        DeleteObject(mono);
    }
    BitBlt(compose, 0, 0, w, h, sprite, 0, 0, SRCAND);
    PatBlt(sprite, 0, 0, w, h, DSTINVERT);
    SelectObject(sprite, oldSprite);
    SelectObject(compose, oldCompose);
    SelectPalette(compose, oldPalette, FALSE);
    return mask;
}

class MaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HDC screen = GetDC(nullptr);
        stage.composeDC = CreateCompatibleDC(screen);
        stage.spriteDC = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        stage.palette = &palette;
    }
    void TearDown() override {
        for (HBITMAP bitmap : pictures)
            DeleteObject(bitmap);
        DeleteDC(stage.composeDC);
        DeleteDC(stage.spriteDC);
        ColorMasks = 0;
    }

    HBITMAP Load(UINT id) {
        HBITMAP bitmap = LoadDibBitmap(win16::HostInstance(), id, palette);
        pictures.push_back(bitmap);
        return bitmap;
    }

    // A w x h picture tiled with the 85 x 85 smiley, shifted so that tiles
    // meet inside bytes and rows.
    HBITMAP Tiled(int w, int h) {
        HBITMAP tile = Load(101);
        HGDIOBJ old = SelectObject(stage.composeDC, tile);
        HBITMAP bitmap = CreateCompatibleBitmap(stage.composeDC, w, h);
        HGDIOBJ oldSprite = SelectObject(stage.spriteDC, bitmap);
        for (int y = -20; y < h; y += 85)
            for (int x = -13; x < w; x += 85)
                BitBlt(stage.spriteDC, x, y, 85, 85, stage.composeDC, 0, 0, SRCCOPY);
        SelectObject(stage.spriteDC, oldSprite);
        SelectObject(stage.composeDC, old);
        pictures.push_back(bitmap);
        return bitmap;
    }

    Palette palette;
    StageDevices stage;
    std::vector<HBITMAP> pictures;
};

TEST_F(MaskTest, MasksAndPicturesAreThoseOfThePlainCopies) {
    const struct {
        const char* name;
        HBITMAP picture;
    } pictures[] = {
        {"smiley 85 x 85", Load(101)}, {"five colours 4 x 4", Load(140)},
        {"8 x 6", Load(170)},          {"403 x 90, read in bands", Tiled(403, 90)},
        {"1 x 1", Tiled(1, 1)},
    };
    enum class Memory { ENOUGH, NONE_FOR_THE_BANDS };
    for (const auto& p : pictures) {
        ASSERT_NE(p.picture, nullptr) << p.name;
        const BitmapSize size(p.picture);
        for (std::uint16_t colorMasks : {0, 1}) {
            for (Memory memory : {Memory::ENOUGH, Memory::NONE_FOR_THE_BANDS}) {
                const std::string what = std::string(p.name) +
                                         (colorMasks ? ", colour" : ", mono") +
                                         (memory == Memory::ENOUGH ? "" : ", no memory");
                ColorMasks = colorMasks;
                HBITMAP expected = CopyOf(p.picture);
                HBITMAP made = CopyOf(p.picture);
                HBITMAP expectedMask = ReferenceMask(expected, size.width, size.height, stage);
                DeviceBitmap record(made);
                // The buffer of the bands is the first allocation; the mask's
                // own record still gets memory.
                if (memory == Memory::NONE_FOR_THE_BANDS)
                    FoundationFailAllocations(1);
                DeviceBitmap* mask = MakeMask(&record, stage);
                FoundationFailAllocations(0);
                ASSERT_NE(mask, nullptr) << what;
                EXPECT_EQ(BitsOf(mask->handle), BitsOf(expectedMask)) << what;
                EXPECT_EQ(BitsOf(made), BitsOf(expected)) << what;
                EXPECT_EQ(mask->bitsPerPixel, colorMasks ? record.bitsPerPixel : 1) << what;
                EXPECT_EQ(GetBkColor(stage.composeDC), RGB(0, 0, 0)) << what;
                EXPECT_EQ(GetTextColor(stage.composeDC), RGB(255, 255, 255)) << what;
                DeleteObject(mask->handle);
                delete mask;
                DeleteObject(expectedMask);
                DeleteObject(expected);
                DeleteObject(made);
            }
        }
    }
}

} // namespace
