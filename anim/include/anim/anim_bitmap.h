// The animation object that shows one picture of the program's resources,
// always with transparency: every pixel of the colour of the picture's
// top-left pixel lets the scene behind show through. The picture lives in a
// shared BitmapSource.
#pragma once

#include "anim/anim_object.h"
#include "gfx/bitmap_source.h"

constexpr std::uint32_t TAG_ANIM_BITMAP = ClassTag("aBMP");

class AnimBitmap : public AnimObject {
  public:
    // Makes its own source from the record's picture id (0: `id`) and scale.
    explicit AnimBitmap(std::int16_t id);
    // Takes a source whose reference the caller has already counted.
    AnimBitmap(std::int16_t id, BitmapSource* source);
    // Lets go of the source; the last holder purges and frees it.
    ~AnimBitmap() override;

    std::uint32_t IsA() const override;
    void ComputeExtent() override;
    void Draw(HDC hdc, const RECT* part, std::int16_t dx, std::int16_t dy) override;
    std::int16_t PrepareFrame(std::int16_t index) override;
    std::int16_t ReleaseFrame(std::int16_t index) override;
    std::int16_t HitTest(const POINT* point) override;

    BitmapSource* Source() const { return source; }
    std::int16_t Mode() const { return mode; }

  private:
    StageDevices Devices() const;
    bool IsDead() const { return !source || source->IsDead(); }

    BitmapSource* source;
    std::int16_t mode;
    std::int16_t width = -1;
    std::int16_t height = -1;
};
