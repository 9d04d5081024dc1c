// A background covers the whole plane and fills whatever part of it is
// asked for with a fixed raster operation. Painting starts from the topmost
// visible background: nothing beneath it is ever drawn.
#pragma once

#include "anim/anim_object.h"

constexpr std::uint32_t TAG_ANIM_BACKGROUND = ClassTag("aBGD");

class AnimBackground : public AnimObject {
  public:
    // z = the record's z + zOffset; rop is handed to PatBlt.
    AnimBackground(std::int16_t id, std::int16_t zOffset, DWORD rop);

    std::uint32_t IsA() const override;
    void ComputeExtent() override;
    void Draw(HDC hdc, const RECT* part, std::int16_t dx, std::int16_t dy) override;
    // Only the depth changes; x and y are ignored.
    AnimObject* MoveTo(std::int16_t x, std::int16_t y, std::int16_t z) override;

    DWORD Rop() const { return rop; }

  private:
    DWORD rop;
};
