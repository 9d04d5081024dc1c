// The GIF recorder on a small screen of its own: which frames it writes,
// their rectangles and delays, the palette and the cursor over the pixels.
#include "display/screenshot.h"
#include "temp_folder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

using win16::CursorState;
using win16::GifRecorder;
using win16::Rect;
using win16::Region;
using win16::Screen;

Screen SmallScreen() {
    Screen s;
    s.width = 16;
    s.height = 8;
    s.stride = 16;
    s.format = win16::PixelFormat::Indexed8;
    s.pixels.assign(16 * 8, 0);
    for (int i = 0; i < 256; ++i)
        s.palette[i] = win16::Rgb{uint8_t(i), uint8_t(i), uint8_t(i)};
    s.palette[255] = win16::Rgb{255, 255, 255};
    return s;
}

struct Frame {
    int left, top, width, height, delay;
    bool localColors;
    std::vector<uint8_t> pixels;
    int transparent; // NO_TRANSPARENT_COLOR: none
};

// The picture a viewer shows after all frames (each drawn over the last).
std::vector<uint8_t> Composite(const std::vector<Frame>& frames, int width, int height) {
    std::vector<uint8_t> canvas(size_t(width * height), 0);
    for (const Frame& f : frames)
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                uint8_t p = f.pixels[size_t(y * f.width + x)];
                if (p != f.transparent)
                    canvas[size_t((f.top + y) * width + f.left + x)] = p;
            }
    return canvas;
}

std::vector<Frame> ReadGif(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    std::vector<Frame> frames;
    if (!gif || DGifSlurp(gif) != GIF_OK)
        return frames;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(gif, i, &gcb);
        const GifImageDesc& d = image.ImageDesc;
        frames.push_back(
            Frame{d.Left, d.Top, d.Width, d.Height, gcb.DelayTime, d.ColorMap != nullptr,
                  std::vector<uint8_t>(image.RasterBits, image.RasterBits + d.Width * d.Height),
                  gcb.TransparentColor});
    }
    DGifCloseFile(gif, &error);
    return frames;
}

TEST(RecorderTest, WritesOnlyWhatChangedWithDelaysThatAddUp) {
    testsupport::TempFolder folder("win16-recorder");
    const std::string path = folder.File("film.gif");
    Screen s = SmallScreen();
    CursorState hidden;
    GifRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(path, s, hidden, 1000, 500, 100, &error)) << error;
    // 16 ms: nothing changed. 32 ms: two pixels. 34 ms: one more (merged
    // into the frame before, same hundredth). 100 ms: the palette changes.
    recorder.Frame(s, Region(Rect{0, 0, 16, 8}), hidden, 1016);
    s.pixels[2 * 16 + 3] = 7;
    s.pixels[5 * 16 + 9] = 7;
    recorder.Frame(s, Region(Rect{0, 0, 16, 8}), hidden, 1032);
    s.pixels[5 * 16 + 10] = 9;
    recorder.Frame(s, Region(Rect{8, 4, 16, 8}), hidden, 1034);
    s.palette[7] = win16::Rgb{200, 0, 0};
    s.paletteSerial++;
    recorder.Frame(s, Region(), hidden, 1100);
    CursorState cursor{true, 1, 1};
    recorder.Frame(s, Region(Rect{0, 0, 16, 8}), cursor, 1200);
    recorder.Frame(s, Region(), hidden, 1600); // past the end: finishes
    EXPECT_FALSE(recorder.Active());

    std::vector<Frame> frames = ReadGif(path);

    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ((std::vector<int>{frames[0].left, frames[0].top, frames[0].width, frames[0].height}),
              (std::vector<int>{0, 0, 16, 8}));
    EXPECT_EQ((std::vector<int>{frames[1].left, frames[1].top, frames[1].width, frames[1].height}),
              (std::vector<int>{3, 2, 8, 4}))
        << "the bounds of all three changed pixels";
    EXPECT_EQ(frames[1].pixels[0], 7);
    EXPECT_EQ(frames[1].pixels[3 * 8 + 7], 9);
    EXPECT_FALSE(frames[1].localColors);
    EXPECT_TRUE(frames[2].localColors) << "a changed palette comes with the frame";
    EXPECT_EQ(frames[2].width, 16);
    EXPECT_TRUE(frames[3].localColors);
    // The arrow at (1, 1) on black: only its white inside differs, from (2, 3) on.
    EXPECT_EQ((std::vector<int>{frames[3].left, frames[3].top}), (std::vector<int>{2, 3}));
    EXPECT_EQ(frames[3].pixels[0], 255) << "white, as the palette's nearest entry";
    int total = 0;
    for (const Frame& f : frames)
        total += f.delay;
    EXPECT_EQ(
        (std::vector<int>{frames[0].delay, frames[1].delay, frames[2].delay, frames[3].delay}),
        (std::vector<int>{3, 7, 10, 30}));
    EXPECT_EQ(total, 50) << "the delays add up to the recorded half second";
}

// A display that shows a frame every 16 ms, each one different, recorded at
// the given rate: the frames that fall within one period merge.
TEST(RecorderTest, KeepsToItsFrameRate) {
    struct Case {
        int framesPerSecond;
        size_t frames;
        int delay; // hundredths of every frame but the first
    };
    testsupport::TempFolder folder("win16-recorder");
    for (Case c : {Case{25, 25, 4}, Case{10, 10, 10}, Case{50, 50, 2}}) {
        std::string path = folder.File(std::to_string(c.framesPerSecond) + ".gif");
        Screen s = SmallScreen();
        CursorState hidden;
        GifRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Start(path, s, hidden, 0, 1000, c.framesPerSecond, &error)) << error;
        for (uint64_t ms = 16; ms <= 1008; ms += 16) {
            // A sprite of two pixels that moves on and leaves a trail.
            if (ms < 1000) {
                size_t at = ms / 16 % (s.pixels.size() - 9);
                s.pixels[at] = uint8_t(ms / 16);
                s.pixels[at + 9] = uint8_t(255 - ms / 16);
            }
            recorder.Frame(s, Region(Rect{0, 0, 16, 8}), hidden, ms);
        }
        EXPECT_FALSE(recorder.Active());
        std::vector<Frame> frames = ReadGif(path);
        EXPECT_EQ(Composite(frames, s.width, s.height), s.pixels)
            << "the frames drawn over each other give the screen";
        int total = 0;
        for (const Frame& f : frames)
            total += f.delay;
        EXPECT_EQ(frames.size(), c.frames) << c.framesPerSecond << " frames a second";
        ASSERT_GT(frames.size(), 1u);
        for (size_t i = 1; i + 1 < frames.size(); ++i)
            EXPECT_EQ(frames[i].delay, c.delay) << c.framesPerSecond << " frames a second, " << i;
        EXPECT_EQ(total, 100) << "the delays add up to the recorded second";
    }
}

} // namespace
