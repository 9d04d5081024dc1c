// Region objects: combinations, queries, clip regions, and the transparency
// capability that follows the host setting.
#include "gdi_fixture.h"

#include "gdi/region_object.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <utility>

using namespace win16;
using gdi_test::Canvas;

TEST(Regions, CombineModesAndQueries) {
    struct Case {
        int mode;
        int result;
        Rect box;
        bool hasCorner, hasMiddle; // (0, 0) and (5, 5)
    } cases[] = {{RGN_AND, SIMPLEREGION, {4, 4, 8, 8}, false, true},
                 {RGN_OR, COMPLEXREGION, {0, 0, 12, 12}, true, true},
                 {RGN_XOR, COMPLEXREGION, {0, 0, 12, 12}, true, false},
                 {RGN_DIFF, COMPLEXREGION, {0, 0, 8, 8}, true, false},
                 {RGN_COPY, SIMPLEREGION, {0, 0, 8, 8}, true, true}};
    for (const Case& c : cases) {
        HRGN a = CreateRectRgn(0, 0, 8, 8), b = CreateRectRgn(12, 12, 4, 4); // b is normalised
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result) << c.mode;
        RECT box;
        GetRgnBox(d, &box);
        EXPECT_EQ((Rect{box.left, box.top, box.right, box.bottom}), c.box) << c.mode;
        EXPECT_EQ(bool(PtInRegion(d, 0, 0)), c.hasCorner) << c.mode;
        EXPECT_EQ(bool(PtInRegion(d, 5, 5)), c.hasMiddle) << c.mode;
        for (HRGN r : {a, b, d})
            EXPECT_TRUE(DeleteObject(r));
    }
    HRGN r = CreateRectRgn(0, 0, 2, 2);
    EXPECT_EQ(OffsetRgn(r, 3, 3), SIMPLEREGION);
    RECT inside{4, 4, 10, 10}, outside{0, 0, 3, 3};
    EXPECT_TRUE(RectInRegion(r, &inside));
    EXPECT_FALSE(RectInRegion(r, &outside));
    HRGN same = CreateRectRgn(3, 3, 5, 5);
    EXPECT_TRUE(EqualRgn(r, same));
    SetRectRgn(same, 0, 0, 0, 0);
    EXPECT_EQ(GetRgnBox(same, &inside), NULLREGION);
    EXPECT_EQ(CombineRgn(r, r, reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN)), RGN_OR), ERROR);
    EXPECT_EQ(RegionOf(reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN))), nullptr);
    DeleteObject(r);
    DeleteObject(same);
}

TEST(Regions, ClipRegionLimitsDrawingUntilRemoved) {
    Canvas c(6, 1, PixelFormat::Indexed8);
    c.Fill(0);
    HRGN clip = CreateRectRgn(1, 0, 3, 1);
    HRGN more = CreateRectRgn(4, 0, 5, 1);
    CombineRgn(clip, clip, more, RGN_OR);
    EXPECT_EQ(SelectClipRgn(c.dc, clip), COMPLEXREGION);
    DeleteObject(clip); // the context keeps its own copy
    PatBlt(c.dc, 0, 0, 6, 1, WHITENESS);
    EXPECT_EQ(c.Row(0), (std::vector<uint8_t>{0, 255, 255, 0, 255, 0}));
    EXPECT_TRUE(FillRgn(c.dc, more, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))));
    EXPECT_EQ(c.At(4, 0), 248);
    EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
    PatBlt(c.dc, 0, 0, 6, 1, BLACKNESS);
    EXPECT_EQ(c.Row(0), (std::vector<uint8_t>(6, 0)));
    DeleteObject(more);
}

TEST(DeviceCaps, TransparencyFollowsTheHostSetting) {
    Canvas c(1, 1, PixelFormat::Mono1);
    bool before = TheSettings().transparent;
    for (bool on : {true, false}) {
        MutableSettings().transparent = on;
        EXPECT_EQ(GetDeviceCaps(c.dc, CAPS1) & C1_TRANSPARENT, on ? C1_TRANSPARENT : 0);
    }
    MutableSettings().transparent = before;
    EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
}

// The area a region covers, counted pixel by pixel over a 40 x 40 field.
static int AreaOf(const Region& r) {
    int n = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            n += r.Contains(x, y);
    return n;
}

// Past the few rectangles a region keeps in place, it holds them on the
// heap: growing there, copies, moves and shrinking back keep the same area.
TEST(Regions, ManyRectanglesSurviveCopiesMovesAndShrinking) {
    Region stripes;
    for (int i = 0; i < 20; ++i)
        stripes.Add(Rect{0, 2 * i, 30, 2 * i + 1}); // 20 disjoint rows of 30
    ASSERT_EQ(stripes.Rects().size(), 20u);
    EXPECT_EQ(AreaOf(stripes), 600);

    Region copy = stripes;
    copy.Subtract(Rect{10, 0, 20, 40}); // each row split in two
    EXPECT_EQ(AreaOf(copy), 400);
    EXPECT_EQ(AreaOf(stripes), 600); // the copy has its own rectangles

    Region moved = std::move(copy);
    EXPECT_EQ(AreaOf(moved), 400);
    moved.Intersect(Rect{0, 0, 40, 3}); // back to two rows: in place again
    EXPECT_EQ(moved.Rects().size(), 4u);
    EXPECT_EQ(AreaOf(moved), 40);

    Region small(Rect{0, 0, 2, 2});
    small = stripes; // a small region takes a large one
    EXPECT_TRUE(small == stripes);
    stripes = moved; // and a large one a small one
    EXPECT_EQ(AreaOf(stripes), 40);
    EXPECT_EQ(AreaOf(small), 600);
}
