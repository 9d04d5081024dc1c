// Region arithmetic by rectangle splitting: subtracting one rectangle from
// another leaves at most four pieces, and a union adds only the pieces of the
// new rectangle that are not covered yet, so the list stays disjoint.
#include "region.h"

#include <algorithm>

namespace win16 {

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r.Empty() ? Rect{} : r;
}

Rect Bounds(const Rect& a, const Rect& b) {
    if (a.Empty())
        return b.Empty() ? Rect{} : b;
    if (b.Empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

namespace {

// Appends the parts of r that lie outside cut.
void SubtractInto(const Rect& r, const Rect& cut, std::vector<Rect>& out) {
    Rect i = Intersect(r, cut);
    if (i.Empty()) {
        out.push_back(r);
        return;
    }
    if (r.top < i.top)
        out.push_back({r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom)
        out.push_back({r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left)
        out.push_back({r.left, i.top, i.left, i.bottom});
    if (i.right < r.right)
        out.push_back({i.right, i.top, r.right, i.bottom});
}

} // namespace

Region::Region(const Rect& r) {
    if (!r.Empty())
        rects.push_back(r);
}

Rect Region::Bounds() const {
    Rect b;
    for (const Rect& r : rects)
        b = win16::Bounds(b, r);
    return b;
}

bool Region::Contains(int x, int y) const {
    for (const Rect& r : rects)
        if (r.Contains(x, y))
            return true;
    return false;
}

void Region::Add(const Rect& r) {
    if (r.Empty())
        return;
    std::vector<Rect> pieces{r};
    for (const Rect& have : rects) {
        std::vector<Rect> next;
        for (const Rect& p : pieces)
            SubtractInto(p, have, next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    rects.insert(rects.end(), pieces.begin(), pieces.end());
}

void Region::Subtract(const Rect& r) {
    if (r.Empty())
        return;
    std::vector<Rect> next;
    for (const Rect& have : rects)
        SubtractInto(have, r, next);
    rects.swap(next);
}

void Region::Intersect(const Rect& r) {
    std::vector<Rect> next;
    for (const Rect& have : rects) {
        Rect i = win16::Intersect(have, r);
        if (!i.Empty())
            next.push_back(i);
    }
    rects.swap(next);
}

void Region::Add(const Region& other) {
    for (const Rect& r : other.rects)
        Add(r);
}

void Region::Subtract(const Region& other) {
    for (const Rect& r : other.rects)
        Subtract(r);
}

void Region::Intersect(const Region& other) {
    std::vector<Rect> next;
    for (const Rect& a : rects)
        for (const Rect& b : other.rects) {
            Rect i = win16::Intersect(a, b);
            if (!i.Empty())
                next.push_back(i);
        }
    rects.swap(next);
}

void Region::Offset(int dx, int dy) {
    for (Rect& r : rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::operator==(const Region& other) const {
    Region a = *this;
    a.Subtract(other);
    Region b = other;
    b.Subtract(*this);
    return a.Empty() && b.Empty();
}

} // namespace win16
