// Bookkeeping shared by every animation object: bounds, visibility and moves.
#include "anim/anim_object.h"

#include "anim/animation.h"
#include "gfx/shared_rects.h"

namespace {
std::int16_t Half(int extent) {
    return static_cast<std::int16_t>(extent / 2);
}
} // namespace

AnimObject::AnimObject(std::int16_t id)
    : properties(id), x(properties.X()), y(properties.Y()), z(properties.Z()),
      flags(properties.Flags()), bounds(EmptyRect), clip(PlaneRect) {
    if (flags & PF_SHOW)
        visible = 1;
}

AnimObject::~AnimObject() {
    if (stage) {
        stage->Remove(this);
        stage = nullptr;
    }
}

std::uint32_t AnimObject::IsA() const {
    return TAG_ANIM_OBJECT;
}

std::int16_t AnimObject::Compare(const Object* other) const {
    const auto* object = static_cast<const AnimObject*>(other);
    return z < object->z ? -1 : z > object->z ? 1 : 0;
}

AnimObject* AnimObject::SetVisible(std::int16_t flag) {
    if (!stage) {
        visible = flag;
        return this;
    }
    if (flag == visible)
        return this;
    if (flag) {
        visible = 1;
        UpdateBounds();
        stage->InvalidateObject(this);
    } else {
        stage->InvalidateObject(this);
        visible = 0;
    }
    return this;
}

AnimObject* AnimObject::MoveTo(std::int16_t newX, std::int16_t newY, std::int16_t newZ) {
    Animation* s = stage;
    const bool depthChanges = newZ != z;
    if (depthChanges) {
        if (s)
            s->Remove(this);
    } else if (stage && visible) {
        stage->InvalidateObject(this);
    }
    x = newX;
    y = newY;
    z = newZ;
    if (depthChanges) {
        if (s)
            s->Add(this);
    } else {
        UpdateBounds();
        if (stage && visible)
            stage->InvalidateObject(this);
    }
    return this;
}

std::int16_t AnimObject::GetFrame() {
    return -1;
}

std::int16_t AnimObject::GetFrameCount() {
    return 0;
}

void AnimObject::SetFrame(std::int16_t) {
}

std::int16_t AnimObject::PrepareFrame(std::int16_t) {
    return 0;
}

std::int16_t AnimObject::ReleaseFrame(std::int16_t) {
    return 0;
}

AnimObject* AnimObject::GetShownObject() {
    return this;
}

std::int16_t AnimObject::HitTest(const POINT* point) {
    if (!stage || !visible)
        return 0;
    return PtInRect(&bounds, *point) && PtInRect(&clip, *point) ? 1 : 0;
}

void AnimObject::UpdateBounds() {
    bounds = EmptyRect;
    if (!visible || !stage || (flags & PF_HIDDEN))
        return;
    ComputeExtent();
    drawLeft = x;
    drawTop = y;
    if (flags & PF_CENTER) {
        drawLeft = static_cast<std::int16_t>(drawLeft - Half(bounds.right - bounds.left));
        drawTop = static_cast<std::int16_t>(drawTop - Half(bounds.bottom - bounds.top));
    }
    bounds = Offset(bounds, drawLeft, drawTop);
}

AnimObject* AnimObject::PlaceAt(std::int16_t px, std::int16_t py, std::int16_t pz) {
    return MoveTo(static_cast<std::int16_t>(px + properties.X()),
                  static_cast<std::int16_t>(py + properties.Y()),
                  static_cast<std::int16_t>(pz + properties.Z()));
}

std::int16_t AnimObject::PrepareFrames(std::int16_t first, std::int16_t count) {
    std::int16_t prepared = 0;
    for (std::int16_t index = first, calls = 0; count < 0 || calls < count; ++index, ++calls) {
        if (!PrepareFrame(index))
            break;
        ++prepared;
    }
    return prepared;
}
