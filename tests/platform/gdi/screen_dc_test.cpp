// Screen and memory contexts: origins, visible regions, state, selection
// rules, compatible formats, discarding and bad handles.
#include "gdi_fixture.h"

#include "gdi/discard.h"
#include "gdi/raster_op.h"
#include "gdi/screen_dc.h"
#include "gdi/surface.h"

#include <gtest/gtest.h>

using namespace win16;
using gdi_test::Canvas;
using gdi_test::ScreenAt;

// Drives device contexts over two kinds of target, the shared screen and bitmaps in memory, and
// checks the pixels, return values and handles that come back. A drawing call goes from logical
// coordinates through the viewport origin to device points, is cut by the clip and, on the screen,
// by the context's visible region, and is then recorded in the screen's dirty region. TheScreen()
// is one object shared between tests, so those that check its pixels or dirty region paint or
// clear it first. A bitmap must leave its context before it can be deleted, which fixes the order
// of the clean-up lines.
TEST(Screen, StartsAsTheDefaultPaletteDevice) {
    const Screen& s = TheScreen();
    EXPECT_EQ(s.format, PixelFormat::Indexed8);
    EXPECT_EQ(s.palette[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(s.palette[255], (Rgb{255, 255, 255}));
    EXPECT_EQ(s.palette[7], (Rgb{192, 192, 192}));
    EXPECT_EQ(s.palette[248], (Rgb{128, 128, 128}));
    HDC dc = CreateScreenDC(nullptr, 0, 0, Region(Rect{0, 0, s.width, s.height}));
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 20);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, CAPS1) & C1_TRANSPARENT, 0);
    DeleteScreenDC(dc);
}

// White moves from index 255 to 15 and mid grey from 248 to 8, so palette indices written for the
// 8-bit screen don't carry over. NUMCOLORS drops from 20 to 16 and the RC_PALETTE bit is clear.
TEST(Screen, FourBitScreenHasTheVgaColoursAndNoPalette) {
    gdi_test::ScreenFormat four(PixelFormat::Indexed4);
    const Screen& s = TheScreen();
    EXPECT_EQ(s.palette[15], (Rgb{255, 255, 255}));
    EXPECT_EQ(s.palette[8], (Rgb{128, 128, 128}));
    HDC dc = CreateScreenDC(nullptr, 0, 0, Region(Rect{0, 0, s.width, s.height}));
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 4);
    EXPECT_FALSE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 16);
    DeleteScreenDC(dc);
    // A screen needs a non-zero width and a format it supports: zero by ten is refused, and so is
    // a one-bit screen of a valid size.
    EXPECT_FALSE(ScreenCreate(0, 10, PixelFormat::Indexed8));
    EXPECT_FALSE(ScreenCreate(10, 10, PixelFormat::Mono1));
}

// The context's origin (10, 10) turns the fill at (-5, -5) into screen (5, 5)..(105, 105). Only
// the visible region, 10..29 each way less the hole at 15..19, may change.
TEST(ScreenDc, DrawsAtTheOriginClippedToTheVisibleRegionAndMarksDirty) {
    Screen& s = TheScreen();
    HDC all = CreateScreenDC(nullptr, 0, 0, Region(Rect{0, 0, s.width, s.height}));
    PatBlt(all, 0, 0, s.width, s.height, BLACKNESS);
    Region visible(Rect{10, 10, 30, 30});
    visible.Subtract(Rect{15, 15, 20, 20});
    HDC dc = CreateScreenDC(reinterpret_cast<HWND>(0x1234), 10, 10, visible);
    // Painting the whole screen black comes before this, so the dirty region is emptied here to
    // leave only what the next PatBlt adds.
    s.dirty.Clear();
    EXPECT_TRUE(PatBlt(dc, -5, -5, 100, 100, WHITENESS));
    EXPECT_EQ(ScreenAt(10, 10), 255);
    EXPECT_EQ(ScreenAt(29, 29), 255);
    EXPECT_EQ(ScreenAt(9, 10), 0);
    EXPECT_EQ(ScreenAt(30, 10), 0);
    EXPECT_EQ(ScreenAt(16, 16), 0);
    // The dirty region has to match the visible region exactly, hole included. A bounding box
    // would wrongly cover (16, 16).
    EXPECT_EQ(s.dirty, visible);
    EXPECT_EQ(ScreenDCOwner(dc), reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(ScreenDCOwner(all), nullptr);

    // The same handle gets a new origin and visible region. Logical (0, 0) now lands on screen
    // (40, 0), while (41, 0) is visible but outside the one-pixel fill and stays black.
    SetScreenDCArea(dc, 40, 0, Region(Rect{40, 0, 42, 2}));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 1, 1, WHITENESS));
    EXPECT_EQ(ScreenAt(40, 0), 255);
    EXPECT_EQ(ScreenAt(41, 0), 0);
    DeleteScreenDC(dc);
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, WHITENESS)); // the handle is stale
    DeleteScreenDC(all);
}

// A reset restores the default colours and background mode and also empties the SaveDC stack, so
// the later RestoreDC finds nothing to go back to.
TEST(ScreenDc, ResetPutsBackTheDefaultState) {
    HDC dc = CreateScreenDC(nullptr, 0, 0, Region(Rect{0, 0, 8, 8}));
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, TRANSPARENT);
    SaveDC(dc);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    ResetDCState(dc);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_FALSE(RestoreDC(dc, -1));
    // SelectObject returns the object it replaces, so getting the black pen back shows that it was
    // already the selected one.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    DeleteScreenDC(dc);
}

// Restoring level 1 from a depth of two brings back the state of the first SaveDC and drops both
// levels, so the second RestoreDC fails. Red, saved first, must win over the green of level 2 and
// the unsaved blue.
TEST(MemoryDc, SaveAndRestoreStackTheState) {
    Canvas c(8, 8, PixelFormat::Indexed8);
    SetTextColor(c.dc, RGB(255, 0, 0));
    int level = SaveDC(c.dc);
    EXPECT_EQ(level, 1);
    SetTextColor(c.dc, RGB(0, 255, 0));
    SetViewportOrg(c.dc, 3, 4);
    // With the viewport at (3, 4) this clip leaves just device pixel (3, 4). A white pixel at (7,
    // 7) after the restore therefore shows that the clip was undone too.
    IntersectClipRect(c.dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(c.dc), 2);
    SetTextColor(c.dc, RGB(0, 0, 255));
    EXPECT_TRUE(RestoreDC(c.dc, 1)); // back past both levels
    EXPECT_EQ(GetTextColor(c.dc), RGB(255, 0, 0));
    EXPECT_EQ(GetViewportOrg(c.dc), 0u);
    EXPECT_FALSE(RestoreDC(c.dc, -1));
    c.Fill(0);
    EXPECT_TRUE(PatBlt(c.dc, 0, 0, 8, 8, WHITENESS)); // the clip went with the state
    EXPECT_EQ(c.At(7, 7), 255);
}

// With four levels saved, a negative level -k means 5 - k: -2 gives 3 and -4 gives 1. Zero, 5 and
// -5 fall outside 1..4 and are refused without changing the state.
TEST(MemoryDc, RestoreTakesAbsoluteAndRelativeLevels) {
    // Four saved levels; level k was saved with text colour k. A relative
    // level -k counts back from the newest, so -1 is the last SaveDC.
    struct Case {
        int level;
        int restored; // the level whose state comes back; 0: refused
    } cases[] = {{-1, 4}, {-2, 3}, {-4, 1}, {-5, 0}, {1, 1},
                 {2, 2},  {3, 3},  {4, 4},  {5, 0},  {0, 0}};
    for (const Case& c : cases) {
        // A successful restore removes levels, so each case builds its own context with a full
        // stack of four.
        Canvas canvas(4, 4, PixelFormat::Indexed8);
        for (int k = 1; k <= 4; ++k) {
            SetTextColor(canvas.dc, RGB(k, 0, 0));
            ASSERT_EQ(SaveDC(canvas.dc), k);
        }
        // Colour 9 is never saved. Finding it afterwards means that the refused restore left the
        // current state alone.
        SetTextColor(canvas.dc, RGB(9, 0, 0));
        EXPECT_EQ(RestoreDC(canvas.dc, c.level), c.restored != 0) << c.level;
        const int colour = c.restored ? c.restored : 9;
        EXPECT_EQ(GetTextColor(canvas.dc), RGB(colour, 0, 0)) << c.level;
        // The restored level and every one above it are gone; a refusal keeps all four.
        const int depth = c.restored ? c.restored - 1 : 4;
        // SaveDC returns the new depth, which reveals how many levels were left. Restoring level 3
        // leaves two, so the next save must return 3.
        EXPECT_EQ(SaveDC(canvas.dc), depth + 1) << c.level;
    }
}

// Clip rectangles are given in logical coordinates. With the viewport at (2, 3), the clip (0,
// 0)..(4, 4) admits device x 2..5 and y 3..6, however large the fill is.
TEST(MemoryDc, ClipAndViewportMapEveryDrawing) {
    Canvas c(10, 10, PixelFormat::Indexed8);
    c.Fill(0);
    SetViewportOrg(c.dc, 2, 3);
    EXPECT_EQ(IntersectClipRect(c.dc, 0, 0, 4, 4), SIMPLEREGION);
    PatBlt(c.dc, -10, -10, 30, 30, WHITENESS);
    RECT box;
    // GetClipBox converts back to logical units, so the edges read 0 and 4, not the device values
    // 2 and 6.
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(c.At(x, y), (x >= 2 && x < 6 && y >= 3 && y < 7) ? 255 : 0) << x << "," << y;
    // Cutting a hole inside the clip leaves several pieces, hence COMPLEXREGION. The next
    // rectangle doesn't touch the clip at all, so their intersection is empty.
    EXPECT_EQ(ExcludeClipRect(c.dc, 1, 1, 2, 2), COMPLEXREGION);
    EXPECT_EQ(IntersectClipRect(c.dc, 20, 20, 30, 30), NULLREGION);
}

// CreateCompatibleBitmap takes its format from the bitmap selected in the context, not from the
// screen. A new memory context holds a 1 x 1 one-bit bitmap, so it yields one-bit bitmaps until
// something else is selected.
TEST(MemoryDc, StartsWithAOneByOneMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(dc, 5, 3);
    BITMAP bm{};
    ASSERT_EQ(GetObject(mono, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidth, 5);
    // Five one-bit pixels fit in one byte, but rows are padded to 16-bit words, which gives 2.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    // A null context stands for the screen, so this bitmap has 8 bits per pixel.
    HBITMAP screen = CreateCompatibleBitmap(nullptr, 5, 3);
    GetObject(screen, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    HGDIOBJ first = SelectObject(dc, screen);
    BITMAP def{};
    GetObject(first, sizeof def, &def);
    EXPECT_EQ(def.bmWidth, 1);
    EXPECT_EQ(def.bmBitsPixel, 1);
    HBITMAP again = CreateCompatibleBitmap(dc, 2, 2); // the format of what is selected now
    GetObject(again, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    // Putting the default bitmap back releases the screen bitmap, which could not be deleted while
    // it was selected.
    EXPECT_EQ(SelectObject(dc, first), screen);
    EXPECT_FALSE(DeleteObject(nullptr));
    for (HBITMAP b : {mono, screen, again})
        EXPECT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

// Selecting a bitmap that another context holds returns null, and so does selecting one already
// deleted. Deleting it is refused until the context holding it selects something else.
TEST(MemoryDc, ABitmapLivesInOneContextAtATime) {
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(4, 4, 1, 1, nullptr);
    HGDIOBJ oldA = SelectObject(a, bm);
    EXPECT_NE(oldA, nullptr);
    EXPECT_EQ(SelectObject(b, bm), nullptr);
    EXPECT_FALSE(DeleteObject(bm)); // still selected
    SelectObject(a, oldA);
    EXPECT_NE(SelectObject(b, bm), nullptr);
    // This also takes bm out of context b, which the deletion on the next line needs. Context a
    // already holds the same default bitmap.
    SelectObject(b, oldA); // the default bitmap may be in any number of contexts
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_EQ(SelectObject(a, bm), nullptr); // stale
    DeleteDC(a);
    DeleteDC(b);
}

// Discarding affects only bitmaps made as discardable that no context holds. The loose one can't
// be selected afterwards, while the held one and the ordinary one still can.
TEST(Bitmaps, DiscardingSkipsSelectedBitmaps) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP loose = CreateDiscardableBitmap(nullptr, 4, 4);
    HBITMAP held = CreateDiscardableBitmap(nullptr, 4, 4);
    HBITMAP plain = CreateCompatibleBitmap(nullptr, 4, 4);
    HGDIOBJ def = SelectObject(dc, held);
    DiscardBitmaps();
    EXPECT_EQ(SelectObject(dc, loose), nullptr);
    EXPECT_EQ(SelectObject(dc, plain), held); // held survived
    EXPECT_EQ(SelectObject(dc, held), plain);
    SelectObject(dc, def);
    // A discarded bitmap keeps its handle, so the owner must still delete it and the call
    // succeeds.
    EXPECT_TRUE(DeleteObject(loose));
    for (HBITMAP b : {held, plain})
        EXPECT_TRUE(DeleteObject(b));
    DeleteDC(dc);
}

// Sizes must be positive and within limits: 32768 is one more than a signed 16-bit value can hold,
// and 30000 x 30000 at 8 bits would take 900 million bytes. The 24-bit and three-plane formats are
// refused as well.
TEST(Bitmaps, BadSizesAndFormatsAreRefused) {
    struct Case {
        int w, h;
        UINT planes, bits;
    } cases[] = {{0, 1, 1, 1},         {1, 0, 1, 8},     {-4, 4, 1, 1}, {4, -4, 1, 8},
                 {30000, 30000, 1, 8}, {32768, 1, 1, 1}, {4, 4, 1, 24}, {4, 4, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CreateBitmap(c.w, c.h, c.planes, c.bits, nullptr), nullptr) << c.w << "x" << c.h;
    // Null means the screen or the default, but an unknown non-null handle is an error and gets
    // null or 0 back.
    EXPECT_EQ(CreateCompatibleBitmap(reinterpret_cast<HDC>(0x42), 4, 4), nullptr);
    EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(0x42)), nullptr);
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(0x42), GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(GetObject(reinterpret_cast<HGDIOBJ>(0x42), 0, nullptr), 0);
}

// Pixel x is bit 7 - x % 8 of byte x / 8 in its row. In row 0, 0x80 sets pixel 0 and 0x40 in the
// second byte sets pixel 9; in row 1, 0x01 sets pixel 7 and 0x80 sets pixel 8.
TEST(Bitmaps, InitialBitsHaveWordAlignedRowsBitSevenLeftmost) {
    // 10 x 2 monochrome: each row is two bytes of pixels padded to a word.
    const uint8_t bits[] = {0x80, 0x40, 0x01, 0x80};
    Canvas c(1, 1, PixelFormat::Mono1);
    HBITMAP bm = CreateBitmap(10, 2, 1, 1, bits);
    HGDIOBJ old = SelectObject(c.dc, bm);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 9, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 7, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 8, 1), RGB(255, 255, 255));
    // The word has room for 16 pixels, but the bitmap is 10 wide, so x = 10 is outside it even
    // though a padding bit exists there.
    EXPECT_EQ(GetPixel(c.dc, 10, 1), CLR_INVALID);
    SelectObject(c.dc, old);
    DeleteObject(bm);
}

TEST(ScreenDc, ScrollingAcrossPiecesOfTheVisibleRegionKeepsTheSource) {
    // Two pieces side by side; moving the row one pixel right must read
    // pixel 3 before the first piece overwrites it.
    Region visible(Rect{0, 0, 4, 1});
    visible.Add(Rect{4, 0, 8, 1});
    // If the touching rectangles were merged into one, the scroll would no longer cross a boundary
    // between pieces and the test would prove nothing.
    ASSERT_EQ(visible.Rects().size(), 2u);
    HDC dc = CreateScreenDC(nullptr, 0, 0, visible);
    for (int x = 0; x < 8; ++x)
        SetPixel(dc, x, 0, PALETTEINDEX(0)); // black everywhere first
    Canvas row(8, 1, PixelFormat::Indexed8);
    for (int x = 0; x < 8; ++x)
        row.Set(x, 0, uint8_t(10 + x));
    BitBlt(dc, 0, 0, 8, 1, row.dc, 0, 0, SRCCOPY);
    // The row holds 10..17 beforehand. Pixel 4, the first of the second piece, must receive the
    // old pixel 3, which is 13. Drawing the first piece straight onto the screen would already
    // have put 12 there.
    ASSERT_TRUE(BitBlt(dc, 1, 0, 7, 1, dc, 0, 0, SRCCOPY));
    const uint8_t want[8] = {10, 10, 11, 12, 13, 14, 15, 16};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(ScreenAt(x, 0), want[x]) << x;
    DeleteScreenDC(dc);
}

TEST(Clipping, EveryClipShapeGivesTheSamePixelsOnMemoryAndScreenContexts) {
    // Clips of one rectangle and of several pieces, on a bitmap and on the
    // screen at an origin, with a viewport origin: every operation the saver
    // draws with must touch exactly the allowed pixels, combine them by its
    // truth table, and mark exactly them dirty on the screen.
    enum class Clip { None, OneRect, Hole };
    struct Op {
        DWORD rop;
        bool source;
    };
    const Op ops[] = {
        {SRCCOPY, true}, {SRCAND, true}, {SRCPAINT, true}, {PATCOPY, false}, {BLACKNESS, false}};
    Screen& s = TheScreen();
    const int originX = 5, originY = 7;
    // Both patterns vary with x and y and wrap at 256, so a shifted or swapped source or target
    // shows up as a wrong value.
    auto before = [](int x, int y) { return uint8_t(x * 13 + y * 7 + 3); };
    auto source = [](int x, int y) { return uint8_t(x * 29 + y * 11 + 1); };
    for (bool onScreen : {false, true})
        for (bool severalVisible : {false, true})
            for (Clip clip : {Clip::None, Clip::OneRect, Clip::Hole})
                for (const Op& op : ops) {
                    // A memory context has no visible region, so the several-piece case exists
                    // only on the screen.
                    if (severalVisible && !onScreen)
                        continue;
                    Canvas src(60, 50, PixelFormat::Indexed8), mem(60, 50, PixelFormat::Indexed8);
                    for (int y = 0; y < 50; ++y)
                        for (int x = 0; x < 60; ++x) {
                            src.Set(x, y, source(x, y));
                            mem.Set(x, y, before(x, y));
                        }
                    Region visible(Rect{originX, originY, originX + 40, originY + 30});
                    if (severalVisible)
                        visible.Subtract(Rect{20, 20, 25, 26});
                    HDC dc = mem.dc;
                    int ox = 0, oy = 0;
                    if (onScreen) {
                        HDC all = CreateScreenDC(nullptr, 0, 0, Region(Rect{0, 0, 60, 50}));
                        // The screen starts with the same pattern as the memory bitmap, which lets
                        // one expected-value formula serve both targets.
                        BitBlt(all, 0, 0, 60, 50, mem.dc, 0, 0, SRCCOPY);
                        DeleteScreenDC(all);
                        dc = CreateScreenDC(nullptr, originX, originY, visible);
                        ox = originX;
                        oy = originY;
                    }
                    SaveDC(dc);
                    SetViewportOrg(dc, 1, 2);
                    // Light grey is palette index 7, the pattern value passed to RopPixel below.
                    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
                    if (clip != Clip::None)
                        IntersectClipRect(dc, 2, 3, 33, 24); // device (3, 5)..(34, 26)
                    if (clip == Clip::Hole)
                        ExcludeClipRect(dc, 10, 10, 14, 13); // device (11, 12)..(15, 15)
                    // Filling the screen with the starting pattern touched it too, so the dirty
                    // region is cleared just before the operation under test.
                    s.dirty.Clear();
                    ASSERT_TRUE(op.source ? BitBlt(dc, -3, -1, 50, 40, src.dc, 4, 6, op.rop)
                                          : PatBlt(dc, -3, -1, 50, 40, op.rop));
                    for (int y = 0; y < 50; ++y)
                        for (int x = 0; x < 60; ++x) {
                            int dx = x - ox, dy = y - oy; // device point of the context
                            bool allowed =
                                (!onScreen || visible.Contains(x, y)) &&
                                (clip == Clip::None || (Rect{3, 5, 34, 26}.Contains(dx, dy) &&
                                                        (clip == Clip::OneRect ||
                                                         !Rect{11, 12, 15, 15}.Contains(dx, dy))));
                            // Logical (-3, -1) is device (-2, 1); the source
                            // point is logical = device - (1, 2) + (7, 7).
                            bool drawn = allowed && dx >= -2 && dx < 48 && dy >= 1 && dy < 41;
                            uint8_t d = before(x, y), want = d;
                            if (drawn) {
                                // For example, device (3, 5) reads source (9, 10), whose value is
                                // 372 mod 256 = 116. In memory the old value there is 77, so
                                // SRCCOPY gives 116, SRCAND 68 and SRCPAINT 125.
                                uint8_t sv = source(dx + 6, dy + 5);
                                want = RopPixel(RopIndex(op.rop), 7, sv, d);
                            }
                            uint8_t got = onScreen ? gdi_test::ScreenAt(x, y) : mem.At(x, y);
                            ASSERT_EQ(got, want)
                                << std::hex << op.rop << std::dec << " screen " << onScreen
                                << " several " << severalVisible << " clip " << int(clip) << " at "
                                << x << "," << y;
                        }
                    if (onScreen) {
                        // The expected area is built from rectangles on their own, apart from the
                        // pixel loop. The blit covers screen (3, 8)..(53, 48), which the visible
                        // rectangle cuts to (5, 8)..(45, 37). Pixels whose value happens not to
                        // change still count as dirty.
                        Region changed(Rect{ox - 2, oy + 1, ox + 48, oy + 41});
                        changed.Intersect(visible);
                        if (clip != Clip::None)
                            changed.Intersect(Rect{ox + 3, oy + 5, ox + 34, oy + 26});
                        if (clip == Clip::Hole)
                            changed.Subtract(Rect{ox + 11, oy + 12, ox + 15, oy + 15});
                        EXPECT_EQ(s.dirty, changed) << std::hex << op.rop;
                    }
                    RestoreDC(dc, -1);
                    if (onScreen)
                        DeleteScreenDC(dc);
                }
}
