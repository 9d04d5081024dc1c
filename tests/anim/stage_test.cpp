// The stage through real paints: bounds and centring, depth order, the
// topmost background, the back buffer, FindById and Remove.
#include "anim/anim_background.h"
#include "anim/anim_bitmap.h"
#include "anim/anim_sequence.h"
#include "stage_fixture.h"

#include <cstdlib>
#include <string>

namespace {

TEST_F(StageTest, RunsOnTheScreenItsVariantAsksFor) {
    const char* asked = std::getenv("WIN16_SCREEN");
    ASSERT_NE(asked, nullptr);
    HDC screen = GetDC(host);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), std::string(asked).ends_with("x4") ? 4 : 8);
    ReleaseDC(host, screen);
}

TEST_F(StageTest, CentredObjectGetsDrawOriginAndBoundsAndInvalidatesThem) {
    stage->SetOrigin(20, 10);
    auto* sprite = new (std::nothrow) AnimBitmap(101); // PF_CENTER, 85 x 85
    stage->Add(sprite);
    ExpectInvalid(RECT{0, 0, 0, 0}); // added hidden: nothing to show yet
    EXPECT_EQ(sprite->Bounds(), (RECT{0, 0, 0, 0}));
    sprite->MoveTo(100, 50, 0);
    sprite->SetVisible(1);
    EXPECT_EQ(sprite->DrawLeft(), 58);
    EXPECT_EQ(sprite->DrawTop(), 8);
    EXPECT_EQ(sprite->Bounds(), (RECT{58, 8, 143, 93}));
    ExpectInvalid(RECT{78, 18, 163, 103});
    Paint();
    ExpectInvalid(RECT{0, 0, 0, 0});
    EXPECT_EQ(Pixel(78 + 20, 18 + 20), RED);
    EXPECT_EQ(Pixel(78 + 70, 18 + 20), BLUE);

    sprite->SetVisible(1); // unchanged: nothing invalidated
    ExpectInvalid(RECT{0, 0, 0, 0});
    sprite->SetVisible(0); // hiding invalidates the area it covered
    ExpectInvalid(RECT{78, 18, 163, 103});
}

TEST_F(StageTest, UnknownIdTakesTheDefaultRecord) {
    auto* object = new (std::nothrow) AnimSequence(500);
    EXPECT_EQ(object->Properties().Id(), 500);
    EXPECT_STREQ(object->Properties().Name().Text(), "?");
    EXPECT_EQ(object->X(), 0);
    EXPECT_EQ(object->Z(), 0);
    EXPECT_EQ(object->Flags(), 0);
    delete object;
}

TEST_F(StageTest, EqualDepthsDrawTheLaterAddedBeneathAndMovesResort) {
    ShowBackground(1, BLACKNESS);
    // The small picture's pixel (2, 2) is blue where the sprite's is red.
    auto* small = Show(new (std::nothrow) AnimBitmap(170), 18, 18, 0);
    auto* sprite = Show(new (std::nothrow) AnimBitmap(102), 0, 0, 0);
    const struct {
        AnimObject* moved;
        std::int16_t z;
        COLORREF seen;
    } steps[] = {
        {nullptr, 0, BLUE}, // sprite added later: beneath
        {sprite, 1, RED},   // above the small picture now
        {sprite, 0, BLUE},  // back to depth 0: beneath every object already there
        {small, 0, BLUE},   // same depth: keeps its place above the sprite
    };
    for (const auto& step : steps) {
        if (step.moved)
            step.moved->MoveTo(step.moved->X(), step.moved->Y(), step.z);
        Paint();
        EXPECT_EQ(Pixel(20, 20), step.seen) << "after moving to depth " << step.z;
    }
}

TEST_F(StageTest, PaintStartsAtTheTopmostVisibleBackground) {
    ShowBackground(1, BLACKNESS);
    auto* white = new (std::nothrow) AnimBackground(2, -9000, WHITENESS);
    stage->Add(white);
    Show(new (std::nothrow) AnimBitmap(102), 0, 0, -9500); // between the two backgrounds
    Paint();
    EXPECT_EQ(Pixel(20, 20), RED);
    white->SetVisible(1);
    EXPECT_EQ(Invalid(), (RECT{0, 0, 640, 480})); // the plane, clipped to the window
    Paint();
    EXPECT_EQ(Pixel(20, 20), WHITE);
    EXPECT_EQ(Pixel(300, 300), WHITE);
    white->SetVisible(0);
    Paint();
    EXPECT_EQ(Pixel(20, 20), RED);
    EXPECT_EQ(Pixel(300, 300), BLACK);
}

TEST_F(StageTest, WithoutVisibleBackgroundPaintStartsAtTheFirstObject) {
    auto* white = new (std::nothrow) AnimBackground(2, -9000, WHITENESS);
    stage->Add(white);
    white->SetVisible(1);
    Show(new (std::nothrow) AnimBitmap(170), 10, 10, 0);
    Paint();
    white->SetVisible(0); // the whole window is invalid again, with nothing beneath
    Paint();
    EXPECT_EQ(Pixel(12, 10), RED);   // the picture is drawn
    EXPECT_EQ(Pixel(10, 10), WHITE); // uncovered pixels keep what the buffer held
    EXPECT_EQ(Pixel(300, 300), WHITE);
}

TEST_F(StageTest, BackgroundMovesOnlyInDepthAndFillsTheAskedPart) {
    auto* black = new (std::nothrow) AnimBackground(1, -9999, BLACKNESS);
    stage->Add(black);
    black->MoveTo(50, 50, 7);
    EXPECT_EQ(black->X(), 0);
    EXPECT_EQ(black->Y(), 0);
    EXPECT_EQ(black->Z(), 7);

    // Drawing the part (10, 20, 110, 70) at (-5, -5) fills 100 x 50 from (5, 15).
    HDC screen = GetDC(host);
    PatBlt(screen, 0, 0, 200, 100, WHITENESS);
    const RECT part = {10, 20, 110, 70};
    black->Draw(screen, &part, -5, -5);
    ReleaseDC(host, screen);
    EXPECT_EQ(Pixel(5, 15), BLACK);
    EXPECT_EQ(Pixel(104, 64), BLACK);
    EXPECT_EQ(Pixel(4, 15), WHITE);
    EXPECT_EQ(Pixel(105, 64), WHITE);
    EXPECT_EQ(Pixel(5, 65), WHITE);
}

TEST_F(StageTest, BackBufferIsReusedAndGrowsByDimension) {
    ShowBackground(1, BLACKNESS);
    Paint();
    Validate();
    const struct {
        RECT area;
        std::uint16_t width, height;
        bool sameBuffer;
    } paints[] = {
        {{0, 0, 200, 100}, 200, 100, false},
        {{50, 50, 60, 60}, 200, 100, true},
        {{0, 0, 300, 50}, 300, 100, false},
    };
    // The first paint of the fixture made a full-screen buffer; start afresh.
    stage->AttachWindow(host);
    HBITMAP before = nullptr;
    for (const auto& paint : paints) {
        InvalidateRect(host, &paint.area, FALSE);
        Paint();
        EXPECT_EQ(stage->BackBufferWidth(), paint.width);
        EXPECT_EQ(stage->BackBufferHeight(), paint.height);
        BITMAP info;
        if (paint.sameBuffer) {
            EXPECT_EQ(stage->BackBuffer(), before);
        } else if (before) {
            // The buffer stays selected between paints; it must still go.
            EXPECT_EQ(GetObject(before, sizeof info, &info), 0) << "the outgrown buffer is deleted";
        }
        before = stage->BackBuffer();
    }
    stage->AttachWindow(host);
    BITMAP info;
    EXPECT_EQ(GetObject(before, sizeof info, &info), 0) << "detaching deletes the buffer";
}

TEST_F(StageTest, FindByIdTakesRangesAndCounts) {
    AnimObject* byId[3];
    for (std::int16_t i = 0; i < 3; ++i) // ids 10, 11, 12 at depths 3, 2, 1
        byId[i] = stage->Add(new (std::nothrow) AnimSequence(static_cast<std::int16_t>(10 + i)));
    for (std::int16_t i = 0; i < 3; ++i)
        byId[i]->MoveTo(0, 0, static_cast<std::int16_t>(3 - i));
    const struct {
        std::int16_t low, high;
        AnimObject* found;
    } cases[] = {
        {11, -1, byId[1]}, {10, -1, byId[0]}, {10, -3, byId[2]}, {10, 12, byId[2]},
        {10, -2, byId[1]}, {10, 0, nullptr},  {13, -1, nullptr}, {12, 11, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stage->FindById(c.low, c.high), c.found) << c.low << ", " << c.high;
}

TEST_F(StageTest, RemoveOfAnObjectNotOnThisStageDoesNothing) {
    auto* loose = new (std::nothrow) AnimBitmap(170);
    loose->SetVisible(1);
    EXPECT_EQ(stage->Remove(loose), nullptr);
    ExpectInvalid(RECT{0, 0, 0, 0});
    Show(loose, 4, 4, 0);
    Validate();
    EXPECT_EQ(stage->Remove(loose), loose);
    ExpectInvalid(RECT{4, 4, 12, 10});
    EXPECT_EQ(loose->Stage(), nullptr);
    delete loose;
}

TEST_F(StageTest, ObjectPartlyOutsideThePaintIsDrawnOnlyInside) {
    ShowBackground(1, BLACKNESS);
    Paint();
    Show(new (std::nothrow) AnimBitmap(102), 0, 0, 0);
    Paint();
    // Blacken the screen behind the engine's back, then repaint a small part.
    HDC screen = GetDC(host);
    PatBlt(screen, 0, 0, 100, 100, BLACKNESS);
    ReleaseDC(host, screen);
    const RECT area = {20, 20, 30, 30};
    InvalidateRect(host, &area, FALSE);
    Paint();
    EXPECT_EQ(Pixel(25, 25), RED);
    EXPECT_EQ(Pixel(19, 25), BLACK);
    EXPECT_EQ(Pixel(30, 25), BLACK);
}

TEST_F(StageTest, DeletingTheStageDeletesItsObjectsOnce) {
    Show(new (std::nothrow) AnimBitmap(170), 0, 0, 0);
    // A sequence whose shown frame lies first in the chain: the frame belongs
    // to the sequence and must not be deleted by the stage as well.
    auto* sequence = new (std::nothrow) AnimSequence(10);
    sequence->AddFrame(new (std::nothrow) AnimBitmap(170));
    Show(sequence, 5, 5, 3);
    sequence->SetFrame(0);
    ASSERT_EQ(stage->Objects().Count(), 3);
    EXPECT_EQ(stage->Objects().Head()->Next(), sequence->GetFrameObject(0));
    DestroyWindow(host); // deletes the stage and every object on it
    host = nullptr;
}

TEST_F(StageTest, OutlineShowsBoundsAndDiagonals) {
    ShowBackground(1, BLACKNESS);
    Show(new (std::nothrow) AnimBitmap(120), 100, 100, 0); // PF_OUTLINE, 85 x 85
    Paint();
    EXPECT_EQ(Pixel(184, 100), WHITE);
    EXPECT_EQ(Pixel(184, 184), WHITE);
    EXPECT_EQ(Pixel(142, 142), WHITE); // the diagonal over the sprite's hole
    EXPECT_EQ(Pixel(184, 142), WHITE);
    EXPECT_EQ(Pixel(150, 120), BLUE); // the sprite itself beneath
}

} // namespace
