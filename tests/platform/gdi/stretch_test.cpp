// StretchBlt: mirroring by negative extents, shrinking and growing in each
// stretch mode; lines and rectangles with the stock pens.
#include "gdi_fixture.h"

#include <gtest/gtest.h>

using namespace win16;
using gdi_test::Canvas;
using Row = std::vector<uint8_t>;

// Copies small bitmaps with StretchBlt and draws lines and rectangles with stock pens, comparing
// the resulting pixels with values worked out by hand or by formula. A negative extent runs from
// the start pixel towards lower coordinates, and the stretch mode decides whether surplus source
// pixels are dropped, ANDed or ORed. Targets are filled with a known value first, so a pixel that
// should stay untouched can be told from one that was drawn. Pens, brushes, modes and the current
// position stay in the context, so later steps in a test depend on earlier ones.
TEST(StretchBlt, MirrorsShrinksAndGrows) {
    struct Case {
        const char* name;
        // Start and extent in the target, then in the source, then both bitmap widths. Start 3
        // with extent -4 covers pixels 3, 2, 1, 0. When shrinking 4 to 2, target i samples (2i +
        // 1) * 4 / 4, that is pixels 1 and 3, giving {2, 4}.
        int x, w, sx, sw, srcWidth, dstWidth;
        int mode;
        Row src, want;
    } cases[] = {
        {"mirror by destination", 3, -4, 0, 4, 4, 4, COLORONCOLOR, {1, 2, 3, 4}, {4, 3, 2, 1}},
        {"mirror by source", 0, 4, 3, -4, 4, 4, COLORONCOLOR, {1, 2, 3, 4}, {4, 3, 2, 1}},
        {"both negative: upright", 3, -4, 3, -4, 4, 4, COLORONCOLOR, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"shrink keeps the centres", 0, 2, 0, 4, 4, 3, COLORONCOLOR, {1, 2, 3, 4}, {2, 4, 9}},
        {"grow repeats", 0, 4, 0, 2, 2, 5, COLORONCOLOR, {1, 2}, {1, 1, 2, 2, 9}},
        {"mirrored shrink", 1, -2, 0, 4, 4, 3, COLORONCOLOR, {1, 2, 3, 4}, {4, 2, 9}},
        {"shrink ANDs in BLACKONWHITE",
         0,
         2,
         0,
         4,
         4,
         2,
         BLACKONWHITE,
         {0xF0, 0x3C, 0x0F, 0xFF},
         {0x30, 0x0F}},
        {"shrink ORs in WHITEONBLACK",
         0,
         2,
         0,
         4,
         4,
         2,
         WHITEONBLACK,
         {0x10, 0x01, 0x00, 0x80},
         {0x11, 0x80}},
        {"source partly outside", 0, 4, -2, 4, 2, 4, COLORONCOLOR, {5, 6}, {9, 9, 5, 6}},
    };
    // The values of the COLORONCOLOR cases fit 4-bit pixels too, which are
    // read from their packed bytes.
    for (PixelFormat format : {PixelFormat::Indexed8, PixelFormat::Indexed4}) {
        for (const Case& c : cases) {
            // The AND and OR cases use values above 15, which a 4-bit pixel can't hold.
            if (format == PixelFormat::Indexed4 && c.mode != COLORONCOLOR)
                continue;
            Canvas src(c.srcWidth, 1, format), dst(c.dstWidth, 1, format);
            for (int x = 0; x < c.srcWidth; ++x)
                src.Set(x, 0, c.src[size_t(x)]);
            // Nine marks pixels that weren't drawn, such as those past the target extent or those
            // whose source lies outside the bitmap.
            dst.Fill(9);
            SetStretchBltMode(dst.dc, c.mode);
            ASSERT_TRUE(StretchBlt(dst.dc, c.x, 0, c.w, 1, src.dc, c.sx, 0, c.sw, 1, SRCCOPY))
                << c.name;
            EXPECT_EQ(dst.Row(0), c.want)
                << c.name << (format == PixelFormat::Indexed4 ? ", 4-bit" : "");
        }
    }
}

// Start 67 with extent -68 covers exactly 67 down to 0. Starting at 68 would leave column 0
// unfilled.
TEST(StretchBlt, NegativeScaleFillsTheNewBitmapExactly) {
    // A picture scaled to -800 per mille: origin -W - 1 with extent W, as the
    // scaled copies of mirrored pictures are made.
    Canvas src(85, 85, PixelFormat::Indexed8), dst(68, 68, PixelFormat::Indexed8);
    for (int y = 0; y < 85; ++y)
        for (int x = 0; x < 85; ++x)
            src.Set(x, y, uint8_t(x));
    // Source values end at 84, so a leftover 200 can't pass for a copied pixel.
    dst.Fill(200);
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    int W = -68;
    ASSERT_TRUE(StretchBlt(dst.dc, -W - 1, 0, W, 68, src.dc, 0, 0, 85, 85, SRCCOPY));
    // Samples lie at pixel centres: column 0 reads 135 * 85 / 136 = 84 and column 67 reads 85 /
    // 136 = 0. Stepping by 67 checks just the first and last rows.
    for (int y = 0; y < 68; y += 67)
        for (int x = 0; x < 68; ++x)
            EXPECT_EQ(dst.At(x, y), uint8_t((2 * (67 - x) + 1) * 85 / 136)) << x;
    EXPECT_EQ(dst.At(0, 0), 84);
    EXPECT_EQ(dst.At(67, 0), 0);
}

// Six target rows from three source rows repeat each one twice, bottom up, so source row 0 fills
// rows 5 and 4. Set bits take the background colour and clear bits the text colour, here red at
// index 9.
TEST(StretchBlt, VerticalMirrorAndMonochromeExpansion) {
    Canvas mono(1, 3, PixelFormat::Mono1), dst(1, 6, PixelFormat::Indexed4);
    mono.Set(0, 0, 1);
    SetTextColor(dst.dc, RGB(255, 0, 0));
    SetBkColor(dst.dc, RGB(0, 0, 255));
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 5, 1, -6, mono.dc, 0, 0, 1, 3, SRCCOPY));
    EXPECT_EQ(dst.At(0, 5), 12); // the set bit, blue background colour, at the bottom
    EXPECT_EQ(dst.At(0, 4), 12);
    EXPECT_EQ(dst.At(0, 0), 9);
}

// A line leaves out its end point but moves the current position there. The first covers x 1..4,
// and pixel (5, 1) is filled only because the second line starts on it.
TEST(Lines, StopShortOfTheEndAndFollowTheBinaryMode) {
    Canvas c(8, 8, PixelFormat::Indexed8);
    c.Fill(0);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    MoveTo(c.dc, 1, 1);
    EXPECT_TRUE(LineTo(c.dc, 5, 1));
    EXPECT_EQ(c.Row(1), (Row{0, 255, 255, 255, 255, 0, 0, 0}));
    EXPECT_EQ(GetCurrentPosition(c.dc), DWORD(MAKELONG(5, 1)));
    EXPECT_TRUE(LineTo(c.dc, 5, 4)); // continues from the current position
    EXPECT_EQ(c.At(5, 1), 255);
    EXPECT_EQ(c.At(5, 3), 255);
    EXPECT_EQ(c.At(5, 4), 0);
    // XOR with white inverts: pixels 0..2 go from 0, 255, 255 to 255, 0, 0, and pixel 3, the end
    // point, is unchanged.
    SetROP2(c.dc, R2_XORPEN);
    MoveTo(c.dc, 0, 1);
    LineTo(c.dc, 3, 1);
    EXPECT_EQ(c.Row(1), (Row{255, 0, 0, 255, 255, 255, 0, 0}));
    SetROP2(c.dc, R2_COPYPEN);
    // The null pen paints nothing, yet LineTo still succeeds.
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(LineTo(c.dc, 0, 7));
    EXPECT_EQ(c.At(0, 6), 0);
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
}

TEST(Lines, PolylineOutlineIsClippedAndLeavesThePositionAlone) {
    Canvas c(6, 6, PixelFormat::Indexed8);
    c.Fill(0);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    SaveDC(c.dc);
    // The clip is set before the viewport moves, so it means device (1, 1)..(5, 5). In the other
    // order it would start at (2, 2) and cut off the outline's top and left sides.
    IntersectClipRect(c.dc, 1, 1, 5, 5);
    SetViewportOrg(c.dc, 1, 1);
    // The stage's outline: rectangle and both diagonals of a 4 x 4 box.
    POINT p[8] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}, {3, 3}, {3, 0}, {0, 3}};
    MoveTo(c.dc, 2, 2);
    // The end point (0, 3) isn't drawn by the last segment, but the rectangle's sides have already
    // covered that corner.
    EXPECT_TRUE(Polyline(c.dc, p, 8));
    EXPECT_EQ(GetCurrentPosition(c.dc), DWORD(MAKELONG(2, 2)));
    RestoreDC(c.dc, -1);
    const char* want[6] = {"......", ".####.", ".####.", ".####.", ".####.", "......"};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(c.At(x, y), want[y][x] == '#' ? 255 : 0) << x << "," << y;
    // One point makes no segment, so the call is refused.
    EXPECT_FALSE(Polyline(c.dc, p, 1));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
}

// The right and bottom edges are exclusive, so the outline lies on columns 0 and 4 and rows 0 and
// 3. With the null pen the fill covers columns 0..3 and rows 0..2, leaving the last column and row
// at 7.
TEST(Lines, RectangleFillsInsideItsOutline) {
    Canvas c(5, 4, PixelFormat::Indexed8);
    c.Fill(7);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    EXPECT_TRUE(Rectangle(c.dc, 0, 0, 5, 4));
    EXPECT_EQ(c.Row(0), (Row{255, 255, 255, 255, 255}));
    EXPECT_EQ(c.Row(1), (Row{255, 0, 0, 0, 255}));
    EXPECT_EQ(c.Row(3), (Row{255, 255, 255, 255, 255}));
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    c.Fill(7);
    EXPECT_TRUE(Rectangle(c.dc, 0, 0, 5, 4)); // without a pen, one pixel smaller
    EXPECT_EQ(c.Row(2), (Row{0, 0, 0, 0, 7}));
    EXPECT_EQ(c.Row(3), (Row{7, 7, 7, 7, 7}));
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
}

// Source and target are the same pixels. Copying directly in source order would overwrite pixels 2
// and 3 before they are read and give {1, 2, 2, 1}.
TEST(StretchBlt, MirroringInPlaceReadsTheOriginal) {
    Canvas c(4, 1, PixelFormat::Indexed8);
    for (int x = 0; x < 4; ++x)
        c.Set(x, 0, uint8_t(1 + x));
    SetStretchBltMode(c.dc, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(c.dc, 3, 0, -4, 1, c.dc, 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(c.Row(0), (Row{4, 3, 2, 1}));
}
