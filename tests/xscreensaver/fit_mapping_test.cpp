// Where the x11 display puts the screen in a window of another size, and
// which window pixels it sends again for a changed screen rectangle: every
// window pixel that shows a changed screen pixel must be among them, or the
// window keeps stale pixels at the rectangle's edges. The same holds for the
// pieces a changed area is joined into before sending.
#include <gtest/gtest.h>

#include "host/x11/x11_image.h"

#include <algorithm>
#include <vector>

using win16::FitMapping;
using win16::Pieces;
using win16::Rect;

namespace {

TEST(FitMapping, KeepsProportionAndCentres) {
    struct Case {
        int sw, sh, ww, wh;
        Rect target;
    } cases[] = {
        {565, 317, 565, 317, {0, 0, 565, 317}},   // the preview at its own size
        {565, 317, 1130, 634, {0, 0, 1130, 634}}, // doubled
        {1024, 768, 565, 317, {71, 0, 493, 317}}, // shrunk, bars left and right
        {640, 480, 640, 800, {0, 160, 640, 640}}, // bars above and below
        {800, 600, 1, 1, {0, 0, 1, 1}},           // never empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " in " << c.ww << "x" << c.wh);
        FitMapping m = FitMapping::For(c.sw, c.sh, c.ww, c.wh);
        EXPECT_EQ(m.target, c.target);
        EXPECT_EQ(m.Identity(), c.sw == c.ww && c.sh == c.wh);
    }
}

TEST(FitMapping, ChangedRectanglesCoverEveryWindowPixelShowingThem) {
    struct Case {
        int sw, sh, ww, wh;
    } cases[] = {{565, 317, 1130, 634},
                 {1024, 768, 565, 317},
                 {640, 480, 1000, 999},
                 {320, 200, 1919, 1080}};
    const Rect rects[] = {
        {0, 0, 1, 1}, {3, 5, 17, 9}, {100, 50, 185, 135}, {0, 0, 320, 200}, {319, 199, 320, 200}};
    for (const Case& c : cases) {
        FitMapping m = FitMapping::For(c.sw, c.sh, c.ww, c.wh);
        for (const Rect& r : rects) {
            SCOPED_TRACE(testing::Message()
                         << c.sw << "x" << c.sh << " in " << c.ww << "x" << c.wh << ", rect "
                         << r.left << "," << r.top << "," << r.right << "," << r.bottom);
            Rect w = m.ToWindow(r);
            EXPECT_TRUE(win16::Intersect(w, m.target) == w) << "beyond the picture";
            int missed = 0;
            for (int y = m.target.top; y < m.target.bottom; ++y)
                for (int x = m.target.left; x < m.target.right; ++x) {
                    int sx = m.SourceX(x), sy = m.SourceY(y);
                    ASSERT_TRUE(sx >= 0 && sx < c.sw && sy >= 0 && sy < c.sh);
                    missed += r.Contains(sx, sy) && !w.Contains(x, y);
                }
            EXPECT_EQ(missed, 0);
        }
    }
}

TEST(JoinPieces, CoverTheChangedAreaWithLittleMore) {
    // A sprite moved by (3, 2) leaves the bands of its old and new place.
    const Rect moved[] = {{100, 50, 185, 52}, {100, 52, 188, 135}, {103, 135, 188, 137}};
    const Rect apart[] = {{0, 0, 85, 85}, {500, 400, 585, 485}};
    // Two rows of the same size far apart: their box would be mostly waste.
    const Rect rows[] = {{0, 0, 1024, 1}, {0, 700, 1024, 701}};
    std::vector<Rect> many; // more separate pieces than are kept
    for (int i = 0; i < 40; ++i)
        many.push_back(Rect{i * 25, i * 19, i * 25 + 5, i * 19 + 5});
    struct Case {
        const char* name;
        std::vector<Rect> changed;
        int pieces; // expected, -1: at most Pieces::kMax
    } cases[] = {
        {"moved sprite", {std::begin(moved), std::end(moved)}, 1},
        {"two sprites", {std::begin(apart), std::end(apart)}, 2},
        {"rows apart", {std::begin(rows), std::end(rows)}, 2},
        {"many", many, -1},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pieces p;
        p.count = 7; // what an earlier present left
        p.covered[0] = 1 << 30;
        win16::JoinPieces(c.changed, &p);
        EXPECT_EQ(p.count, c.pieces >= 0 ? c.pieces : std::min(p.count, Pieces::kMax));
        int64_t changed = 0, sent = 0;
        for (const Rect& r : c.changed) {
            changed += int64_t(r.Width()) * r.Height();
            bool inside = false;
            for (int i = 0; i < p.count; ++i)
                inside |= win16::Intersect(r, p.rects[i]) == r;
            EXPECT_TRUE(inside) << "a changed rectangle left out";
        }
        for (int i = 0; i < p.count; ++i)
            sent += int64_t(p.rects[i].Width()) * p.rects[i].Height();
        if (c.pieces >= 0) {
            EXPECT_LE(sent * 4, changed * 5) << "more than a quarter sent twice or unchanged";
        }
    }
}

} // namespace
