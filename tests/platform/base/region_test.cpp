// Region arithmetic: areas, not rectangle lists, are what must come out right.
#include "gdi/region.h"

#include <gtest/gtest.h>

#include <vector>

using namespace win16;

namespace {
int Area(const Region& r) {
    int a = 0;
    for (const Rect& x : r.Rects())
        a += x.Width() * x.Height();
    return a;
}
} // namespace

TEST(Region, UnionSubtractIntersect) {
    Region r(Rect{0, 0, 10, 10});
    r.Add(Rect{5, 5, 15, 15});
    EXPECT_EQ(Area(r), 175);
    EXPECT_EQ(r.Bounds(), (Rect{0, 0, 15, 15}));
    r.Subtract(Rect{2, 2, 4, 4});
    EXPECT_EQ(Area(r), 171);
    EXPECT_FALSE(r.Contains(3, 3));
    EXPECT_TRUE(r.Contains(14, 14));
    EXPECT_FALSE(r.Contains(15, 14)); // half-open
    r.Intersect(Rect{0, 0, 5, 5});
    EXPECT_EQ(Area(r), 21);
    Region same(Rect{0, 0, 5, 5});
    same.Subtract(Rect{2, 2, 4, 4});
    EXPECT_TRUE(r == same);
    r.Add(Rect{3, 3, 3, 9}); // empty: no change
    EXPECT_EQ(Area(r), 21);
}

TEST(Region, TwoOverlappingRectanglesJoinInBands) {
    // A sprite's new place added over its old one: what is drawn through the
    // region goes band by band, so the bands must cover exactly the two
    // rectangles, with no strip left over beside the first.
    struct Case {
        const char* what;
        Rect a, b;
        std::vector<Rect> bands;
    } cases[] = {
        {"moved down and right",
         {0, 0, 10, 10},
         {3, 2, 13, 12},
         {{0, 0, 10, 2}, {0, 2, 13, 10}, {3, 10, 13, 12}}},
        {"moved up and left",
         {3, 2, 13, 12},
         {0, 0, 10, 10},
         {{0, 0, 10, 2}, {0, 2, 13, 10}, {3, 10, 13, 12}}},
        {"moved sideways", {0, 0, 10, 10}, {4, 0, 14, 10}, {{0, 0, 14, 10}}},
        {"moved down", {0, 0, 10, 10}, {0, 3, 10, 13}, {{0, 0, 10, 13}}},
        {"grown around the first", {2, 2, 8, 8}, {0, 0, 10, 10}, {{0, 0, 10, 10}}},
        {"a cross", {0, 4, 12, 8}, {4, 0, 8, 12}, {{4, 0, 8, 4}, {0, 4, 12, 8}, {4, 8, 8, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Region r(c.a);
        r.Add(c.b);
        EXPECT_EQ(std::vector<Rect>(r.Rects().begin(), r.Rects().end()), c.bands);
        for (int y = -1; y <= 14; ++y)
            for (int x = -1; x <= 14; ++x)
                ASSERT_EQ(r.Contains(x, y), c.a.Contains(x, y) || c.b.Contains(x, y))
                    << x << "," << y;
    }
}
