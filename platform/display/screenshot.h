// The script's `screenshot` and `record`: the screen as shown written as a
// PNG picture (libpng) or as an animated GIF (giflib) whose colour table is
// the screen's palette, so indexed pixels go in unchanged.
#pragma once

#include "display.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win16 {

// Writes the screen with the cursor as a PNG; false with a reason.
bool WriteScreenshot(const std::string& path, const Screen& screen, const CursorState& cursor,
                     std::string* error);

class GifRecorder {
  public:
    ~GifRecorder() { Close(); }
    // Starts a recording that ends `durationMs` after `nowMs`, of at most
    // `frameRate` frames a second (1 to 100); false with a reason.
    bool Start(const std::string& path, const Screen& screen, const CursorState& cursor,
               uint64_t nowMs, uint64_t durationMs, int frameRate, std::string* error);
    bool Active() const { return file != nullptr; }
    // One displayed frame at `nowMs`; `changed` is the area that may differ
    // from the frame before. Ends the recording once its time is up.
    void Frame(const Screen& screen, const Region& changed, const CursorState& cursor,
               uint64_t nowMs);
    // Writes the last frame and closes the file.
    void Finish(uint64_t nowMs);
    // Finishes at the time of the last frame (the process is ending).
    void Close() { Finish(lastMs); }

  private:
    void WritePending(uint64_t untilMs);
    // A colour index the changed pixels of the pending frame do not use, or
    // NO_TRANSPARENT_COLOR.
    int UnchangedIndex() const;
    uint64_t FrameSlot(uint64_t ms) const {
        return (ms - startMs) * uint64_t(framesPerSecond) / 1000;
    }

    void* file = nullptr; // GifFileType
    int width = 0, height = 0;
    uint64_t startMs = 0, endMs = 0, lastMs = 0;
    int framesPerSecond = 25;
    std::vector<uint8_t> current, pending;
    std::vector<uint8_t> written; // what the frames written so far show
    Rgb globalPalette[256], pendingPalette[256], writtenPalette[256];
    int paletteSize = 256;
    Rect pendingRect;
    uint64_t pendingMs = 0;
};

} // namespace win16
