// The stage's bookkeeping and its paint: only the update rectangle is
// composed, from the topmost visible background upwards, in a back buffer
// that is reused and only grows, and the screen gets one BitBlt per paint.
#include "anim/animation.h"

#include "anim/anim_background.h"
#include "gfx/device_context.h"
#include "gfx/shared_rects.h"

namespace {

// IntersectRect's answer, inline for the walk over every object of a paint:
// an empty operand always gives an empty overlap.
bool Overlap(RECT* to, const RECT& a, const RECT& b) {
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.right <= r.left || r.bottom <= r.top)
        return false;
    *to = r;
    return true;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

Animation::Animation(HWND window, std::int16_t originX, std::int16_t originY)
    : originX(originX), originY(originY) {
    AttachWindow(window);
}

Animation::~Animation() {
    AttachWindow(nullptr);
    DeleteAll();
}

std::uint32_t Animation::IsA() const {
    return TAG_ANIMATION;
}

void Animation::AttachWindow(HWND newWindow) {
    if (spriteDC)
        DeleteDC(spriteDC);
    if (composeDC)
        DeleteDC(composeDC);
    spriteDC = composeDC = nullptr;
    bufferSelected = false;
    composeDefault = nullptr;
    window = nullptr;
    if (backBuffer) {
        DeleteObject(backBuffer);
        backBuffer = nullptr;
    }
    if (newWindow) {
        window = newWindow;
        WindowDC context(window);
        composeDC = CreateCompatibleDC(context.Handle());
        spriteDC = CreateCompatibleDC(context.Handle());
    }
}

AnimObject* Animation::Add(AnimObject* object) {
    object->stage = this;
    objects.LinkInOrder(object);
    object->UpdateBounds();
    if (object->visible)
        InvalidateObject(object);
    return object;
}

AnimObject* Animation::Remove(AnimObject* object) {
    if (!object || object->stage != this)
        return nullptr;
    object->SetFrame(-1);
    if (object->visible)
        InvalidateObject(object);
    object->stage = nullptr;
    objects.Unlink(object);
    return object;
}

void Animation::DeleteAll() {
    // A sequence's shown frame is on the stage but belongs to the sequence,
    // which deletes it with its other frames: take every shown frame off
    // first, so that no frame is deleted twice. Each removal restarts the
    // walk, since it may unlink the element that comes next.
    for (Linkable* element = objects.Head(); element;) {
        const std::int16_t before = objects.Count();
        static_cast<AnimObject*>(element)->SetFrame(-1);
        element = objects.Count() == before ? element->Next() : objects.Head();
    }
    while (!objects.IsEmpty())
        delete objects.Head();
}

AnimObject* Animation::FindById(std::int16_t low, std::int16_t high) {
    const int upper = high > 0 ? high : low - high - 1;
    for (Linkable* element = objects.Head(); element; element = element->Next()) {
        auto* object = static_cast<AnimObject*>(element);
        const int id = object->properties.Id();
        if (id >= low && id <= upper)
            return object;
    }
    return nullptr;
}

void Animation::InvalidateObject(const AnimObject* object) {
    if (!window)
        return;
    const RECT area = Offset(object->bounds, originX, originY);
    InvalidateRect(window, &area, FALSE);
}

HBITMAP Animation::EnsureBackBuffer(std::int16_t w, std::int16_t h) {
    if (backBuffer && backBufferWidth >= w && backBufferHeight >= h)
        return backBuffer;
    const bool first = !backBuffer;
    if (bufferSelected) {
        SelectObject(composeDC, composeDefault);
        bufferSelected = false;
    }
    if (backBuffer) {
        DeleteObject(backBuffer);
        backBuffer = nullptr;
    }
    if (first || backBufferWidth < w)
        backBufferWidth = static_cast<std::uint16_t>(w);
    if (first || backBufferHeight < h)
        backBufferHeight = static_cast<std::uint16_t>(h);
    WindowDC context(window);
    backBuffer = CreateCompatibleBitmap(context.Handle(), backBufferWidth, backBufferHeight);
    return backBuffer;
}

void Animation::Paint() {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(window, &paint);
    if (paint.rcPaint.right <= paint.rcPaint.left || paint.rcPaint.bottom <= paint.rcPaint.top ||
        !composeDC || !spriteDC) {
        EndPaint(window, &paint);
        return;
    }
    const RECT area = Offset(paint.rcPaint, -originX, -originY);
    const auto areaWidth = static_cast<std::int16_t>(area.right - area.left);
    const auto areaHeight = static_cast<std::int16_t>(area.bottom - area.top);
    HBITMAP buffer = EnsureBackBuffer(areaWidth, areaHeight);
    if (!buffer) {
        // Without a buffer there is nothing sound to show.
        EndPaint(window, &paint);
        return;
    }
    if (!bufferSelected) {
        composeDefault = SelectObject(composeDC, buffer);
        bufferSelected = composeDefault != nullptr;
    }

    // Nothing beneath the topmost visible background is drawn: it covers the
    // whole plane. The walk follows the objects' own links: a paint comes
    // with every step and needs neither the heap nor an iterator's calls.
    Linkable* first = objects.Head();
    for (Linkable* link = objects.Tail(); link; link = link->Prev()) {
        auto* object = static_cast<AnimObject*>(link);
        if (object->visible && object->IsA() == TAG_ANIM_BACKGROUND) {
            first = link;
            break;
        }
    }
    // The part of the back buffer a black background filled and nothing has
    // drawn on since: ANDing a mask into it would change no bit.
    RECT black{0, 0, 0, 0};
    for (Linkable* link = first; link; link = link->Next()) {
        auto* object = static_cast<AnimObject*>(link);
        if (!object->visible)
            continue;
        RECT covered, clipped;
        if (!Overlap(&covered, area, object->bounds))
            continue;
        if (!Overlap(&clipped, covered, object->clip))
            continue;
        const RECT part = Offset(clipped, -object->drawLeft, -object->drawTop);
        const RECT target = Offset(clipped, -area.left, -area.top);
        const bool fillsBlack = object->IsA() == TAG_ANIM_BACKGROUND &&
                                static_cast<AnimBackground*>(object)->Rop() == BLACKNESS;
        overBlack = !fillsBlack && Inside(target, black);
        object->Draw(composeDC, &part, static_cast<std::int16_t>(object->drawLeft - area.left),
                     static_cast<std::int16_t>(object->drawTop - area.top));
        overBlack = false;
        if (fillsBlack) {
            black = target;
        } else {
            RECT unused;
            if (Overlap(&unused, black, target))
                black = RECT{0, 0, 0, 0};
        }
        if (object->flags & PF_OUTLINE) {
            DrawOutline(object, area);
            black = RECT{0, 0, 0, 0};
        }
    }

    BitBlt(screen, area.left + originX, area.top + originY, areaWidth, areaHeight, composeDC, 0, 0,
           SRCCOPY);
    EndPaint(window, &paint);
}
