// The base of everything shown on a stage: a solid background, a bitmap, or
// a sequence of bitmaps. It keeps position, depth, visibility and screen
// bounds, and turns every change of them into invalidated rectangles of the
// stage's window; drawing happens only when the window paints. Objects carry
// their own chain links, so a stage keeps them without separate nodes and an
// object is on at most one stage at a time.
#pragma once

#include "anim/property_ref.h"
#include "foundation/chain.h"

#include <windows.h>

#include <cstdint>

class Animation;

constexpr std::uint32_t TAG_ANIM_OBJECT = ClassTag("aOBJ");

class AnimObject : public Linkable {
  public:
    AnimObject(const AnimObject&) = delete;
    AnimObject& operator=(const AnimObject&) = delete;

    // Slot 0.
    std::uint32_t IsA() const override;
    // Slot 1: takes the object off its stage first.
    ~AnimObject() override;
    // Slot 2: by depth.
    std::int16_t Compare(const Object* other) const override;
    // Slot 3: adds the extent, in the object's own coordinates, to `bounds`.
    virtual void ComputeExtent() = 0;
    // Slot 4: draws `part` (own coordinates) with own (0, 0) at (dx, dy).
    virtual void Draw(HDC hdc, const RECT* part, std::int16_t dx, std::int16_t dy) = 0;
    // Slot 5.
    virtual AnimObject* SetVisible(std::int16_t flag);
    // Slot 6.
    virtual AnimObject* MoveTo(std::int16_t x, std::int16_t y, std::int16_t z);
    // Slot 7: -1.
    virtual std::int16_t GetFrame();
    // Slot 8: 0.
    virtual std::int16_t GetFrameCount();
    // Slot 9: nothing.
    virtual void SetFrame(std::int16_t index);
    // Slot 10: 0.
    virtual std::int16_t PrepareFrame(std::int16_t index);
    // Slot 11: 0.
    virtual std::int16_t ReleaseFrame(std::int16_t index);
    // Slot 12: the object itself.
    virtual AnimObject* GetShownObject();
    // Slot 13: on a stage, visible, and the point in bounds and clip.
    virtual std::int16_t HitTest(const POINT* point);

    // Recomputes the draw origin and bounds.
    void UpdateBounds();
    // MoveTo the given place shifted by this object's own record.
    AnimObject* PlaceAt(std::int16_t x, std::int16_t y, std::int16_t z);
    // PrepareFrame from `first` on, `count` times (negative: until one
    // returns 0); the number that returned 1.
    std::int16_t PrepareFrames(std::int16_t first, std::int16_t count);

    const PropertyRef& Properties() const { return properties; }
    Animation* Stage() const { return stage; }
    std::int16_t X() const { return x; }
    std::int16_t Y() const { return y; }
    std::int16_t Z() const { return z; }
    std::uint16_t Flags() const { return flags; }
    std::int16_t DrawLeft() const { return drawLeft; }
    std::int16_t DrawTop() const { return drawTop; }
    std::int16_t Visible() const { return visible; }
    const RECT& Bounds() const { return bounds; }
    const RECT& Clip() const { return clip; }

  protected:
    explicit AnimObject(std::int16_t id);

    PropertyRef properties;
    Animation* stage = nullptr;
    std::int16_t x, y, z;
    std::uint16_t flags;
    std::int16_t drawLeft = 0, drawTop = 0;
    std::int16_t visible = 0;
    RECT bounds;
    RECT clip;

  private:
    friend class Animation; // sets `stage` when adding and removing
};
