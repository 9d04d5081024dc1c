// A region as a list of disjoint rectangles, in device coordinates.
//
// USER keeps update and visible regions with it, GDI clips with it. Rectangles
// are half-open; the list never holds an empty or overlapping rectangle.
#pragma once

#include <vector>

namespace win16 {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

Rect Intersect(const Rect& a, const Rect& b);
Rect Bounds(const Rect& a, const Rect& b); // smallest rectangle around both (empty ones ignored)

class Region {
  public:
    Region() = default;
    explicit Region(const Rect& r);

    bool Empty() const { return rects.empty(); }
    const std::vector<Rect>& Rects() const { return rects; }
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
    std::vector<Rect> rects;
};

} // namespace win16
