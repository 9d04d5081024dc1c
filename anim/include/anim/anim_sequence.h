// A sequence owns a list of frame objects and shows at most one at a time.
// It draws nothing and covers no area itself: the shown frame is put on the
// stage as an object of its own, at the sequence's position and depth, and
// swapped when another frame is chosen.
#pragma once

#include "anim/anim_object.h"
#include "foundation/array.h"

constexpr std::uint32_t TAG_ANIM_SEQUENCE = ClassTag("aSEQ");

class AnimSequence : public AnimObject {
  public:
    explicit AnimSequence(std::int16_t id);
    // Deletes every frame, last first.
    ~AnimSequence() override;

    std::uint32_t IsA() const override;
    void ComputeExtent() override;
    void Draw(HDC hdc, const RECT* part, std::int16_t dx, std::int16_t dy) override;
    AnimObject* SetVisible(std::int16_t flag) override;
    AnimObject* MoveTo(std::int16_t x, std::int16_t y, std::int16_t z) override;
    std::int16_t GetFrame() override;
    std::int16_t GetFrameCount() override;
    void SetFrame(std::int16_t index) override;
    std::int16_t PrepareFrame(std::int16_t index) override;
    std::int16_t ReleaseFrame(std::int16_t index) override;
    AnimObject* GetShownObject() override;
    std::int16_t HitTest(const POINT* point) override;

    // Appends a frame; the sequence owns it from now on.
    AnimSequence* AddFrame(AnimObject* frame);
    // Null outside 0 .. frame count - 1.
    AnimObject* GetFrameObject(std::int16_t index);

  private:
    std::int16_t current = -1;
    Array frames;
};
