// Drawing a picture through its mask or in the driver's transparent mode.
// Every copy goes from the stage's sprite context at (part.left, part.top)
// to the destination at (dx + part.left, dy + part.top).
#include "anim/anim_bitmap.h"

#include "anim/animation.h"
#include "gfx/engine_instance.h"

AnimBitmap::AnimBitmap(std::int16_t id)
    : AnimObject(id),
      source(new (std::nothrow) BitmapSource(
          EngineInstance(),
          static_cast<std::uint16_t>(properties.PictureId() ? properties.PictureId() : id),
          properties.ScaleX(), properties.ScaleY())),
      mode(NewTransparent) {
}

AnimBitmap::AnimBitmap(std::int16_t id, BitmapSource* source)
    : AnimObject(id), source(source), mode(NewTransparent) {
}

AnimBitmap::~AnimBitmap() {
    if (source && source->Release()) {
        source->Purge();
        delete source;
    }
    source = nullptr;
}

std::uint32_t AnimBitmap::IsA() const {
    return TAG_ANIM_BITMAP;
}

StageDevices AnimBitmap::Devices() const {
    return stage ? stage->Devices() : StageDevices{};
}

void AnimBitmap::ComputeExtent() {
    if (width < 0 && height < 0) {
        const DeviceBitmap* picture = source ? source->GetPicture(Devices()) : &EmptyBitmap;
        width = static_cast<std::int16_t>(picture->right - picture->left);
        height = static_cast<std::int16_t>(picture->bottom - picture->top);
    }
    bounds.right = static_cast<SHORT>(bounds.right + width);
    bounds.bottom = static_cast<SHORT>(bounds.bottom + height);
}

void AnimBitmap::Draw(HDC hdc, const RECT* part, std::int16_t dx, std::int16_t dy) {
    if (IsDead() || !stage)
        return;
    const StageDevices devices = Devices();
    HDC sprite = devices.spriteDC;
    const int left = dx + part->left;
    const int top = dy + part->top;
    const int w = part->right - part->left;
    const int h = part->bottom - part->top;
    if (mode == TM_NEWTRANSPARENT) {
        HGDIOBJ previous = source->SelectPicture(sprite, devices);
        if (!previous)
            return;
        SetBkColor(hdc, GetPixel(sprite, 0, 0));
        const int oldMode = SetBkMode(hdc, NEWTRANSPARENT);
        BitBlt(hdc, left, top, w, h, sprite, part->left, part->top, SRCCOPY);
        SelectObject(sprite, previous);
        SetBkMode(hdc, oldMode);
        return;
    }
    // Mask mode, also for modes the switch does not define.
    HGDIOBJ previous = source->SelectMask(sprite, devices);
    if (!previous)
        return;
    // Black is all bits 0: there the mask would keep every pixel as it is,
    // and ORing the picture in is copying it.
    const bool overBlack = stage->DrawsOverBlack(hdc);
    if (!overBlack)
        BitBlt(hdc, left, top, w, h, sprite, part->left, part->top, SRCAND);
    if (source->SelectPicture(sprite, devices))
        BitBlt(hdc, left, top, w, h, sprite, part->left, part->top, overBlack ? SRCCOPY : SRCPAINT);
    SelectObject(sprite, previous);
}

std::int16_t AnimBitmap::PrepareFrame(std::int16_t index) {
    if (index != 0)
        return 0;
    if (stage && source) {
        const StageDevices devices = Devices();
        if (HGDIOBJ previous = source->SelectPicture(devices.spriteDC, devices))
            SelectObject(devices.spriteDC, previous);
        if (mode != TM_NEWTRANSPARENT) {
            if (HGDIOBJ previous = source->SelectMask(devices.spriteDC, devices))
                SelectObject(devices.spriteDC, previous);
        }
    }
    return 1;
}

std::int16_t AnimBitmap::ReleaseFrame(std::int16_t index) {
    return index == 0 ? 1 : 0;
}

std::int16_t AnimBitmap::HitTest(const POINT* point) {
    if (!AnimObject::HitTest(point) || IsDead())
        return 0;
    const int px = point->x - bounds.left;
    const int py = point->y - bounds.top;
    const StageDevices devices = Devices();
    HDC sprite = devices.spriteDC;
    std::int16_t hit = 0;
    if (mode == TM_MASK) {
        HGDIOBJ previous = source->SelectMask(sprite, devices);
        if (!previous)
            return 0;
        const bool marked = GetPixel(sprite, px, py) != 0;
        hit = marked != (ColorMasks == 1) ? 1 : 0;
        SelectObject(sprite, previous);
    } else if (mode == TM_NEWTRANSPARENT) {
        HGDIOBJ previous = source->SelectPicture(sprite, devices);
        if (!previous)
            return 0;
        hit = GetPixel(sprite, px, py) != GetPixel(sprite, 0, 0) ? 1 : 0;
        SelectObject(sprite, previous);
    } else {
        hit = 1; // undefined modes: the plain rectangle
    }
    return hit;
}
