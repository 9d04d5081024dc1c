// Building and selecting a source's picture and mask.
//
// Pixel conventions once a mask exists (drawing and hit testing rely on them):
//   picture          transparent pixels black, opaque pixels unchanged
//   monochrome mask  opaque 1 (white), transparent 0 (black)
//   colour mask      opaque black, transparent white
#include "gfx/bitmap_source.h"

#include "foundation/memory.h"
#include "gfx/device_context.h"
#include "gfx/dib_loader.h"
#include "gfx/engine_instance.h"
#include "gfx/opaque_mask.h"
#include "gfx/palette.h"

#include <cstdlib>
#include <initializer_list>

DeviceBitmap EmptyBitmap(nullptr);
std::uint16_t ColorMasks = 0;
std::int16_t NewTransparent = 0;

namespace {
HPALETTE StagePalette(const StageDevices& stage) {
    return stage.palette ? stage.palette->Handle() : nullptr;
}
} // namespace

void BitmapStartup(HINSTANCE instance) {
    SetEngineInstance(instance);
    EmptyBitmap = DeviceBitmap(nullptr);
    ScreenDC screen;
    if (GetDeviceCaps(screen.Handle(), CAPS1) & C1_TRANSPARENT)
        NewTransparent = static_cast<std::int16_t>(GetProfileInt("Animation", "NEWTRANSPARENT", 0));
    else
        NewTransparent = 0;
}

BitmapSource::BitmapSource(HINSTANCE instance, std::uint16_t resourceId, std::int16_t scaleX,
                           std::int16_t scaleY)
    : instance(instance), resourceId(resourceId), scaleX(scaleX), scaleY(scaleY) {
}

void* BitmapSource::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return FoundationAllocate(size);
}

void BitmapSource::operator delete(void* block) noexcept {
    FoundationRelease(block);
}

DeviceBitmap* BitmapSource::Fail() {
    ++failures;
    return &EmptyBitmap;
}

DeviceBitmap* BitmapSource::GetPicture(const StageDevices& stage) {
    if (failures)
        return &EmptyBitmap;
    if (picture)
        return picture;
    HBITMAP loaded = stage.palette ? LoadDibBitmap(instance, resourceId, *stage.palette) : nullptr;
    if (!loaded)
        return Fail();
    DeviceBitmap* scaled = MakeScaledBitmap(loaded, stage, scaleX, scaleY);
    if (scaled) {
        DeleteObject(loaded);
        if (scaled == &EmptyBitmap)
            return Fail();
        picture = scaled;
    } else {
        picture = new (std::nothrow) DeviceBitmap(loaded);
        if (!picture) {
            DeleteObject(loaded);
            return Fail();
        }
    }
    if (!picture->handle) {
        delete picture;
        picture = nullptr;
        return Fail();
    }
    return picture;
}

DeviceBitmap* BitmapSource::GetMask(const StageDevices& stage) {
    if (failures)
        return &EmptyBitmap;
    if (mask)
        return mask;
    DeviceBitmap* p = GetPicture(stage);
    if (failures)
        return &EmptyBitmap;
    mask = MakeMask(p, stage);
    // A mask that cannot be built would leave nothing to draw through:
    // the source is dead like one whose picture failed.
    if (!mask)
        return Fail();
    return mask;
}

HGDIOBJ BitmapSource::Select(HDC hdc, const StageDevices& stage, Builder build) {
    if (failures)
        return nullptr;
    HGDIOBJ previous = SelectObject(hdc, (this->*build)(stage)->handle);
    if (previous || failures)
        return previous;
    // The driver discarded the bitmap (or its selection failed): build the
    // whole chain again, picture and mask, and select once more.
    Purge();
    return SelectObject(hdc, (this->*build)(stage)->handle);
}

HGDIOBJ BitmapSource::SelectPicture(HDC hdc, const StageDevices& stage) {
    return Select(hdc, stage, &BitmapSource::GetPicture);
}

HGDIOBJ BitmapSource::SelectMask(HDC hdc, const StageDevices& stage) {
    return Select(hdc, stage, &BitmapSource::GetMask);
}

void BitmapSource::Purge() {
    for (DeviceBitmap** bitmap : {&picture, &mask}) {
        if (*bitmap) {
            if ((*bitmap)->handle)
                DeleteObject((*bitmap)->handle);
            delete *bitmap;
            *bitmap = nullptr;
        }
    }
}

DeviceBitmap* MakeScaledBitmap(HBITMAP bitmap, const StageDevices& stage, std::int32_t scaleX,
                               std::int32_t scaleY) {
    if (!bitmap)
        return nullptr;
    if (scaleX == 0)
        scaleX = 1000;
    if (scaleY == 0)
        scaleY = 1000;
    const BitmapSize size(bitmap);
    const auto w = static_cast<std::int16_t>(scaleX * size.width / 1000);
    const auto h = static_cast<std::int16_t>(scaleY * size.height / 1000);
    if (w == size.width && h == size.height)
        return nullptr;

    HDC compose = stage.composeDC;
    HDC sprite = stage.spriteDC;
    HPALETTE composePalette = SelectPalette(compose, StagePalette(stage), FALSE);
    HPALETTE spritePalette = SelectPalette(sprite, StagePalette(stage), FALSE);

    HGDIOBJ composeBitmap = SelectObject(compose, bitmap);
    DeviceContext composeContext(compose);
    auto* scaled = new (std::nothrow) DeviceBitmap(composeContext, std::abs(w), std::abs(h));
    if (scaled && scaled->handle) {
        HGDIOBJ spriteBitmap = SelectObject(sprite, scaled->handle);
        SetStretchBltMode(sprite, COLORONCOLOR);
        StretchBlt(sprite, w < 0 ? -w - 1 : 0, h < 0 ? -h - 1 : 0, w, h, compose, 0, 0, size.width,
                   size.height, SRCCOPY);
        SelectObject(sprite, spriteBitmap);
    }
    SelectObject(compose, composeBitmap);
    SelectPalette(sprite, spritePalette, FALSE);
    SelectPalette(compose, composePalette, FALSE);
    return scaled ? scaled : &EmptyBitmap;
}

DeviceBitmap* MakeMask(DeviceBitmap* picture, const StageDevices& stage) {
    HDC compose = stage.composeDC;
    HDC sprite = stage.spriteDC;
    const int w = picture->Width();
    const int h = picture->Height();

    HPALETTE composePalette = SelectPalette(compose, StagePalette(stage), FALSE);
    HGDIOBJ composeBitmap = SelectObject(compose, picture->handle);
    const COLORREF key = GetPixel(compose, 0, 0);

    HBITMAP mono = ColorMasks == 0 ? CreateDiscardableBitmap(sprite, w, h)
                                   : CreateCompatibleBitmap(sprite, w, h);
    SetBkColor(compose, PALETTEINDEX(GetNearestPaletteIndex(StagePalette(stage), key)));
    HGDIOBJ spriteBitmap = SelectObject(sprite, mono);

    HBITMAP colour = nullptr;
    if (mono) {
        // Opaque pixels 1, those of the key colour 0: the monochrome mask as
        // it is kept, without inverting a copy afterwards.
        MarkOpaquePixels(compose, picture->handle, sprite, mono, w, h);
        // Expanded onto the picture's format, 1 bits take the background
        // colour and 0 bits the text colour: white where opaque.
        SetBkColor(compose, RGB(255, 255, 255));
        SetTextColor(compose, RGB(0, 0, 0));
        if (ColorMasks == 1) {
            // The colour mask is the inverse of that expansion: opaque
            // pixels black, transparent ones white.
            colour = CreateDiscardableBitmap(compose, w, h);
            if (colour && !SelectObject(compose, colour)) {
                DeleteObject(colour);
                colour = nullptr;
            }
            if (colour) {
                BitBlt(compose, 0, 0, w, h, sprite, 0, 0, NOTSRCCOPY);
                SelectObject(compose, picture->handle);
            }
        }
        // Transparent picture pixels become black, opaque ones keep their
        // colour.
        if (ColorMasks == 0 || colour)
            BitBlt(compose, 0, 0, w, h, sprite, 0, 0, SRCAND);
    }

    // Drawing through a monochrome mask relies on these two colours staying
    // on the composition context.
    SetBkColor(compose, RGB(0, 0, 0));
    SetTextColor(compose, RGB(255, 255, 255));

    SelectObject(sprite, spriteBitmap);
    SelectObject(compose, composeBitmap);
    SelectPalette(compose, composePalette, FALSE);

    HBITMAP result = mono;
    if (ColorMasks == 1) {
        if (mono)
            DeleteObject(mono);
        result = colour;
    }
    if (!result)
        return nullptr;
    auto* record = new (std::nothrow) DeviceBitmap(result);
    if (!record)
        DeleteObject(result);
    return record;
}
