// The GIF recorder on a small screen of its own: which frames it writes,
// their rectangles and delays, the palette and the cursor over the pixels.
#include "display/screenshot.h"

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
};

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
                  std::vector<uint8_t>(image.RasterBits, image.RasterBits + d.Width * d.Height)});
    }
    DGifCloseFile(gif, &error);
    return frames;
}

TEST(RecorderTest, WritesOnlyWhatChangedWithDelaysThatAddUp) {
    char path[] = "/tmp/win16-recorder-XXXXXX.gif";
    int fd = mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    close(fd);
    Screen s = SmallScreen();
    CursorState hidden;
    GifRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(path, s, hidden, 1000, 500, &error)) << error;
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

    std::remove(path);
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

} // namespace
