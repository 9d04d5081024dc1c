// Region arithmetic by rectangle splitting: subtracting one rectangle from
// another leaves at most four pieces, and a union adds only the pieces of the
// new rectangle that are not covered yet, so the list stays disjoint.
#include "region.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <vector>

namespace win16 {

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

bool Covers(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Working lists of the arithmetic, kept between calls (the layer runs on one
// thread) so that the regions redrawn every frame allocate nothing once
// they have their usual size.
std::vector<Rect>& Scratch(int i) {
    static std::vector<Rect> lists[2];
    return lists[i];
}

} // namespace

void RectList::Grow(size_t need) {
    size_t capacity = std::max(need, itemCapacity * 2);
    Rect* more = new (std::nothrow) Rect[capacity];
    if (!more) {
        // A region has no way to report failure; as a full vector would.
        std::fputs("win16: out of memory for a region\n", stderr);
        std::abort();
    }
    std::copy(items, items + itemCount, more);
    size_t size = itemCount;
    Release();
    items = more;
    itemCount = size;
    itemCapacity = capacity;
}

void RectList::Release() {
    if (items != storage.rects)
        delete[] items;
    items = storage.rects;
    itemCapacity = kInPlace;
    itemCount = 0;
}

void RectList::Take(RectList& other) {
    if (other.items == other.storage.rects) {
        std::copy(other.begin(), other.end(), storage.rects);
        items = storage.rects;
        itemCapacity = kInPlace;
    } else {
        items = other.items;
        itemCapacity = other.itemCapacity;
        other.items = other.storage.rects;
        other.itemCapacity = kInPlace;
    }
    itemCount = other.itemCount;
    other.itemCount = 0;
}

void RectList::Assign(const Rect* first, const Rect* last) {
    itemCount = 0;
    Append(first, last);
}

void RectList::Append(const Rect* first, const Rect* last) {
    size_t n = size_t(last - first);
    if (itemCount + n > itemCapacity)
        Grow(itemCount + n);
    std::copy(first, last, items + itemCount);
    itemCount += n;
}

Region::Region(const Rect& r) {
    if (!r.Empty())
        rects.push_back(r);
}

Rect Region::Bounds() const {
    if (rects.empty())
        return Rect{};
    // The list holds no empty rectangle, so none needs skipping.
    Rect b = *rects.begin();
    for (const Rect& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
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
    bool overlaps = false;
    for (const Rect& have : rects) {
        if (Covers(have, r))
            return;
        overlaps = overlaps || Overlap(have, r);
    }
    if (!overlaps) { // the common case of a frame's few separate pieces
        rects.push_back(r);
        return;
    }
    if (rects.size() == 1) {
        // A sprite's new place over its old one. Two overlapping rectangles
        // make at most three bands: the rows only the upper one covers, the
        // rows both cover (one span, as they overlap), the rows only the
        // lower one covers. Bands of the same span merge. Whatever is drawn
        // through the region then goes row by row over the whole width of
        // each band, not over a thin strip beside the old rectangle.
        const Rect a = *rects.begin();
        const Rect& upper = a.top <= r.top ? a : r;
        const Rect& lower = a.bottom >= r.bottom ? a : r;
        Rect middle{std::min(a.left, r.left), std::max(a.top, r.top), std::max(a.right, r.right),
                    std::min(a.bottom, r.bottom)};
        Rect top{upper.left, upper.top, upper.right, middle.top};
        Rect bottom{lower.left, middle.bottom, lower.right, lower.bottom};
        if (top.left == middle.left && top.right == middle.right) {
            middle.top = top.top;
            top = Rect{};
        }
        if (bottom.left == middle.left && bottom.right == middle.right) {
            middle.bottom = bottom.bottom;
            bottom = Rect{};
        }
        rects.clear();
        for (const Rect& band : {top, middle, bottom})
            if (!band.Empty())
                rects.push_back(band);
        return;
    }
    std::vector<Rect>& pieces = Scratch(0);
    std::vector<Rect>& next = Scratch(1);
    pieces.assign(1, r);
    for (const Rect& have : rects) {
        if (!Overlap(have, r))
            continue;
        next.clear();
        for (const Rect& p : pieces)
            SubtractInto(p, have, next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    rects.Append(pieces.data(), pieces.data() + pieces.size());
}

void Region::Subtract(const Rect& r) {
    if (r.Empty() || std::none_of(rects.begin(), rects.end(),
                                  [&](const Rect& have) { return Overlap(have, r); }))
        return;
    std::vector<Rect>& next = Scratch(0);
    next.clear();
    for (const Rect& have : rects)
        SubtractInto(have, r, next);
    rects.Assign(next.data(), next.data() + next.size());
}

void Region::Intersect(const Rect& r) {
    if (std::all_of(rects.begin(), rects.end(), [&](const Rect& have) { return Covers(r, have); }))
        return;
    std::vector<Rect>& next = Scratch(0);
    next.clear();
    for (const Rect& have : rects) {
        Rect i = win16::Intersect(have, r);
        if (!i.Empty())
            next.push_back(i);
    }
    rects.Assign(next.data(), next.data() + next.size());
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
    if (other.rects.size() == 1) {
        Intersect(*other.rects.begin());
        return;
    }
    if (rects.size() == 1) {
        // A window's one visible rectangle around the area of a paint.
        const Rect only = *rects.begin();
        if (std::all_of(other.rects.begin(), other.rects.end(),
                        [&](const Rect& r) { return Covers(only, r); })) {
            rects = other.rects;
            return;
        }
    }
    std::vector<Rect>& next = Scratch(0);
    next.clear();
    for (const Rect& a : rects)
        for (const Rect& b : other.rects) {
            Rect i = win16::Intersect(a, b);
            if (!i.Empty())
                next.push_back(i);
        }
    rects.Assign(next.data(), next.data() + next.size());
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
