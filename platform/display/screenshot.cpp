// PNG screenshots and GIF recordings of the screen as shown.
#include "screenshot.h"

#include "frame_image.h"
#include "screenshot_library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace win16 {

namespace {

// Loaded by the first screenshot and the first recording.
const PngLibrary* pngLib;
const GifLibrary* gifLib;

// Frees the libpng structures on each way out of WritePng, including the return after a longjmp,
// since the object lives in the function that called setjmp.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { pngLib->png_destroy_write_struct(&png, &info); }
};

// rgb holds width * height pixels of three bytes each, with no padding between rows. The caller
// keeps ownership of out and closes it, whatever the result.
bool WritePng(FILE* out, int width, int height, const std::vector<uint8_t>& rgb) {
    PngWriter w;
    w.png = pngLib->png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!w.png)
        return false;
    w.info = pngLib->png_create_info_struct(w.png);
    if (!w.info)
        return false;
    // libpng reports errors by longjmp; nothing here needs unwinding.
    if (setjmp(*pngLib->png_set_longjmp_fn(w.png, longjmp, sizeof(jmp_buf))))
        return false;
    pngLib->png_init_io(w.png, out);
    pngLib->png_set_IHDR(w.png, w.info, png_uint_32(width), png_uint_32(height), 8,
                         PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
    pngLib->png_write_info(w.png, w.info);
    for (int y = 0; y < height; ++y)
        pngLib->png_write_row(w.png, rgb.data() + size_t(y) * size_t(width) * 3);
    pngLib->png_write_end(w.png, w.info);
    return true;
}

// GIF colour tables have a power of two of entries.
ColorMapObject* MakeColorMap(const Rgb* palette, int size) {
    GifColorType colors[256];
    for (int i = 0; i < size; ++i)
        colors[i] = GifColorType{palette[i].r, palette[i].g, palette[i].b};
    // giflib copies the colours, so the local array may go out of scope; the caller releases the
    // map with GifFreeMapObject.
    return gifLib->GifMakeMapObject(size, colors);
}

// Rounds to the nearest hundredth of a second, GIF's unit of delay: 14 ms gives 1, 15 ms gives 2.
int Centiseconds(uint64_t ms) {
    return int((ms + 5) / 10);
}

// Must give the same colours as PaletteColor in frame_image.cpp, because the indices recorded with
// this palette come from ComposeIndexed. Entries from size upwards are not written.
void CopyPalette(const Screen& s, int size, Rgb* to) {
    for (int i = 0; i < size; ++i)
        to[i] = s.format == PixelFormat::Mono1 ? (i ? Rgb{255, 255, 255} : Rgb{}) : s.palette[i];
}

} // namespace

bool WriteScreenshot(const std::string& path, const Screen& screen, const CursorState& cursor,
                     std::string* error) {
    std::string why;
    // A failed load leaves pngLib null, so the next screenshot tries again.
    if (!pngLib && !(pngLib = LoadPng(&why))) {
        *error = "screenshot: " + why;
        return false;
    }
    std::vector<uint32_t> pixels(size_t(screen.width) * size_t(screen.height));
    ComposeRgb(screen, Rect{0, 0, screen.width, screen.height}, cursor, pixels.data(),
               screen.width);
    std::vector<uint8_t> rgb(pixels.size() * 3);
    // Splits each 0x00RRGGBB value into bytes in the order PNG expects: 0x00123456 becomes 0x12,
    // 0x34, 0x56.
    for (size_t i = 0; i < pixels.size(); ++i) {
        rgb[i * 3] = uint8_t(pixels[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(pixels[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(pixels[i]);
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        *error = "screenshot: cannot write '" + path + "'";
        return false;
    }
    bool ok = WritePng(out, screen.width, screen.height, rgb);
    // The file is closed even after a failed write, and the result of fclose counts: buffered data
    // may reach the disk only here, so a full disk can first show up now.
    ok = std::fclose(out) == 0 && ok;
    if (!ok)
        *error = "screenshot: writing '" + path + "' failed";
    return ok;
}

bool GifRecorder::Start(const std::string& path, const Screen& screen, const CursorState& cursor,
                        uint64_t nowMs, uint64_t durationMs, int frameRate, std::string* error) {
    // Completes a recording that is still running before its buffers and times are overwritten.
    Finish(nowMs);
    std::string why;
    if (!gifLib && !(gifLib = LoadGif(&why))) {
        *error = "record: " + why;
        return false;
    }
    int status = 0;
    // Created with the usual permissions (giflib's own open makes it private).
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    GifFileType* gif = fd >= 0 ? gifLib->EGifOpenFileHandle(fd, &status) : nullptr;
    if (!gif) {
        if (fd >= 0)
            close(fd);
        *error = "record: cannot write '" + path + "'";
        return false;
    }
    width = screen.width;
    height = screen.height;
    // Size and palette size stay fixed for the whole recording; the buffers and the GIF's screen
    // description depend on them.
    paletteSize = PaletteSize(screen);
    CopyPalette(screen, paletteSize, globalPalette);
    ColorMapObject* map = MakeColorMap(globalPalette, paletteSize);
    // Selects GIF89a, which the delays, the transparent index and the loop block need.
    gifLib->EGifSetGifVersion(gif, true);
    gifLib->EGifPutScreenDesc(gif, width, height, 8, 0, map);
    gifLib->GifFreeMapObject(map);
    // Play forever, as a recording of a screen saver should.
    static const unsigned char loop[] = {1, 0, 0};
    gifLib->EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    gifLib->EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    gifLib->EGifPutExtensionBlock(gif, 3, loop);
    gifLib->EGifPutExtensionTrailer(gif);
    // Set only once the header is written, so after a failed start Frame and Finish see no file
    // and do nothing.
    file = gif;
    startMs = lastMs = nowMs;
    endMs = nowMs + durationMs;
    // At most 100, because a period shorter than 10 ms would be below GIF's unit of delay; at
    // least 1, because Frame divides by it.
    framesPerSecond = std::clamp(frameRate, 1, 100);
    current.assign(size_t(width) * size_t(height), 0);
    ComposeIndexed(screen, Rect{0, 0, width, height}, cursor, current.data(), width);
    // The first frame waits as a full image: its delay goes out ahead of its pixels and is known
    // only when the next frame or the end comes. written stays empty until then.
    pending = current;
    std::memcpy(pendingPalette, globalPalette, sizeof globalPalette);
    pendingRect = Rect{0, 0, width, height};
    pendingMs = nowMs;
    return true;
}

// A frame passes through three buffers: current is the screen now, pending the frame waiting for
// its delay, written what a viewer shows after the frames already in the file. Only the bounds of
// changed are composed again, so the caller must include the places the cursor left and entered.
void GifRecorder::Frame(const Screen& screen, const Region& changed, const CursorState& cursor,
                        uint64_t nowMs) {
    if (!file)
        return;
    lastMs = nowMs;
    // The recording ends itself at its time limit, and the last frame's delay stops there even if
    // this call comes later.
    if (nowMs >= endMs) {
        Finish(endMs);
        return;
    }
    if (screen.width != width || screen.height != height)
        return;
    Rgb palette[256];
    CopyPalette(screen, paletteSize, palette);
    bool paletteChanged =
        std::memcmp(palette, pendingPalette, sizeof(Rgb) * size_t(paletteSize)) != 0;
    // A palette change can recolour pixels that drawing never touched, so the whole screen is
    // composed again.
    Rect area = paletteChanged ? Rect{0, 0, width, height} : changed.Bounds();
    area = Intersect(area, Rect{0, 0, width, height});
    if (!area.Empty())
        ComposeIndexed(screen, area, cursor,
                       current.data() + size_t(area.top) * size_t(width) + size_t(area.left),
                       width);
    // The part that really differs from the frame waiting to be written.
    Rect diff;
    for (int y = area.top; y < area.bottom; ++y) {
        const uint8_t* a = current.data() + size_t(y) * size_t(width);
        const uint8_t* b = pending.data() + size_t(y) * size_t(width);
        for (int x = area.left; x < area.right; ++x)
            if (a[x] != b[x])
                diff = Bounds(diff, Rect{x, y, x + 1, y + 1});
    }
    // Equal indices may now mean other colours, which the comparison above cannot see.
    if (paletteChanged)
        diff = Rect{0, 0, width, height};
    // Nothing is written for an identical frame; the pending one simply stays on show longer.
    if (diff.Empty())
        return;
    // Frames within one frame period of the recording merge into one: a GIF
    // of every displayed frame is large, and viewers load each frame whole.
    if (FrameSlot(nowMs) == FrameSlot(pendingMs)) {
        // pendingMs stays as it is; only the rectangle grows, and the newer pixels replace the
        // older ones below.
        pendingRect = Bounds(pendingRect, diff);
    } else {
        // The frame is shown from the start of its period, so that the
        // delays keep to the rate whatever the display's own frame times.
        uint64_t periodStart = startMs + FrameSlot(nowMs) * 1000 / uint64_t(framesPerSecond);
        // Has to come before pending and its rectangle, time and palette are replaced, since
        // WritePending reads them all. At 25 frames per second, slot 3 starts 120 ms after
        // startMs, and the old frame is shown until then.
        WritePending(periodStart);
        pendingRect = diff;
        pendingMs = periodStart;
    }
    // Outside diff the two buffers already agree, so after this copy pending equals current
    // everywhere.
    for (int y = diff.top; y < diff.bottom; ++y)
        std::memcpy(pending.data() + size_t(y) * size_t(width) + size_t(diff.left),
                    current.data() + size_t(y) * size_t(width) + size_t(diff.left),
                    size_t(diff.Width()));
    std::memcpy(pendingPalette, palette, sizeof palette);
}

// Finds a palette index that no changed pixel in pendingRect uses, searching from the top. If the
// changed pixels of a 16-colour frame use 15 and 3, the result is 14. Unchanged pixels may hold
// that index themselves, since they are written as it anyway. With every index taken there is no
// transparency.
int GifRecorder::UnchangedIndex() const {
    // Only where the frame before was drawn with the same colours does an
    // unchanged index show the same colour.
    if (written.empty() ||
        std::memcmp(pendingPalette, writtenPalette, sizeof(Rgb) * size_t(paletteSize)) != 0)
        return NO_TRANSPARENT_COLOR;
    bool used[256] = {};
    const Rect& r = pendingRect;
    for (int y = r.top; y < r.bottom; ++y) {
        size_t row = size_t(y) * size_t(width);
        for (int x = r.left; x < r.right; ++x)
            if (pending[row + size_t(x)] != written[row + size_t(x)])
                used[pending[row + size_t(x)]] = true;
    }
    for (int i = paletteSize - 1; i >= 0; --i)
        if (!used[i])
            return i;
    return NO_TRANSPARENT_COLOR;
}

void GifRecorder::WritePending(uint64_t untilMs) {
    auto* gif = static_cast<GifFileType*>(file);
    // The pixels the frame before shows already go out as one index that
    // leaves them as they are: between moving sprites the bounds hold long
    // runs of it, which pack into a few bytes.
    int unchanged = UnchangedIndex();
    GraphicsControlBlock gcb{};
    // Each frame must stay on the canvas, because the next one covers only its own rectangle and
    // lets the old pixels show through.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    // Subtracts rounded times instead of rounding the difference, so errors do not add up. At 30
    // frames per second the periods start at 0, 33, 66 and 100 ms, which round to 0, 3, 7 and 10
    // and give delays of 3, 4 and 3; rounding each period alone would give 9 in total.
    gcb.DelayTime = Centiseconds(untilMs - startMs) - Centiseconds(pendingMs - startMs);
    gcb.TransparentColor = unchanged;
    GifByteType extension[4];
    size_t n = gifLib->EGifGCBToExtension(&gcb, extension);
    gifLib->EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), extension);
    // A frame carries its own colour table only when its palette differs from the one in the
    // file's header.
    bool local = std::memcmp(pendingPalette, globalPalette, sizeof(Rgb) * size_t(paletteSize)) != 0;
    ColorMapObject* map = local ? MakeColorMap(pendingPalette, paletteSize) : nullptr;
    const Rect& r = pendingRect;
    gifLib->EGifPutImageDesc(gif, r.left, r.top, r.Width(), r.Height(), false, map);
    if (map)
        gifLib->GifFreeMapObject(map);
    std::vector<uint8_t> line(size_t(r.Width()));
    for (int y = r.top; y < r.bottom; ++y) {
        size_t row = size_t(y) * size_t(width) + size_t(r.left);
        // For the first frame written is still empty; unchanged is then NO_TRANSPARENT_COLOR, and
        // the test stops before reading it.
        for (size_t x = 0; x < line.size(); ++x)
            line[x] = unchanged != NO_TRANSPARENT_COLOR && pending[row + x] == written[row + x]
                          ? uint8_t(unchanged)
                          : pending[row + x];
        gifLib->EGifPutLine(gif, line.data(), r.Width());
    }
    // The first frame gives written its full size; later frames update only their rectangle.
    if (written.empty())
        written = pending;
    for (int y = r.top; y < r.bottom; ++y) {
        size_t row = size_t(y) * size_t(width) + size_t(r.left);
        std::memcpy(written.data() + row, pending.data() + row, size_t(r.Width()));
    }
    std::memcpy(writtenPalette, pendingPalette, sizeof pendingPalette);
}

void GifRecorder::Finish(uint64_t nowMs) {
    if (!file)
        return;
    // Keeps the last frame on show for at least 10 ms, a delay of 1: if it began at 1000 ms and
    // the recording stops at 1004 ms, it runs until 1010 ms.
    WritePending(std::max(std::min(nowMs, endMs), pendingMs + 10));
    int status = 0;
    // Also closes the descriptor that Start opened.
    gifLib->EGifCloseFile(static_cast<GifFileType*>(file), &status);
    file = nullptr;
    current.clear();
    pending.clear();
    // An empty written makes the next recording begin without a transparent index.
    written.clear();
}

} // namespace win16
