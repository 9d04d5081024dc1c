// A region as a list of disjoint rectangles, in device coordinates.
//
// USER keeps update and visible regions with it, GDI clips with it. Rectangles
// are half-open; the list never holds an empty or overlapping rectangle.
#pragma once

#include <cstddef>
#include <span>

namespace win16 {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

// Inline: every blit and every clip rectangle goes through it.
inline Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    return r.Empty() ? Rect{} : r;
}
Rect Bounds(const Rect& a, const Rect& b); // smallest rectangle around both (empty ones ignored)

// The rectangles of a region: a few in place, more on the heap. Most regions
// (update areas, clips, a frame's changes) hold one to a handful, and are
// made and copied every frame: in place, that costs no allocation.
class RectList {
  public:
    RectList() = default;
    RectList(const RectList& other) { Assign(other.begin(), other.end()); }
    RectList(RectList&& other) noexcept { Take(other); }
    RectList& operator=(const RectList& other) {
        if (this != &other)
            Assign(other.begin(), other.end());
        return *this;
    }
    RectList& operator=(RectList&& other) noexcept {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~RectList() { Release(); }

    const Rect* begin() const { return items; }
    const Rect* end() const { return items + itemCount; }
    Rect* begin() { return items; }
    Rect* end() { return items + itemCount; }
    size_t size() const { return itemCount; }
    bool empty() const { return itemCount == 0; }

    void clear() { itemCount = 0; }
    void push_back(const Rect& r) {
        if (itemCount == itemCapacity)
            Grow(itemCount + 1);
        items[itemCount++] = r;
    }
    void Assign(const Rect* first, const Rect* last);
    void Append(const Rect* first, const Rect* last);

  private:
    static constexpr size_t kInPlace = 8;

    void Grow(size_t need);
    void Release();
    void Take(RectList& other);

    // Left unset until used: a region is made and dropped many times a
    // paint, and clearing room for eight rectangles each time cost more
    // than the arithmetic.
    union Storage {
        Storage() {}
        Rect rects[kInPlace];
    } storage;
    Rect* items = storage.rects;
    size_t itemCount = 0, itemCapacity = kInPlace;
};

class Region {
  public:
    Region() = default;
    explicit Region(const Rect& r);

    bool Empty() const { return rects.empty(); }
    std::span<const Rect> Rects() const { return {rects.begin(), rects.size()}; }
    Rect Bounds() const;
    bool Contains(int x, int y) const;

    void Clear() { rects.clear(); }
    void Add(const Rect& r);       // union
    void Subtract(const Rect& r);  // difference
    void Intersect(const Rect& r); // keep only what lies inside r
    void Add(const Region& other);
    void Subtract(const Region& other);
    void Intersect(const Region& other);
    void Offset(int dx, int dy);

    bool operator==(const Region& other) const; // same area

  private:
    RectList rects;
};

} // namespace win16
