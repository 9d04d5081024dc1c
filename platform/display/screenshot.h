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
    // `framesPerSecond` frames a second (1 to 100); false with a reason.
    bool Start(const std::string& path, const Screen& screen, const CursorState& cursor,
               uint64_t nowMs, uint64_t durationMs, int framesPerSecond, std::string* error);
    bool Active() const { return file_ != nullptr; }
    // One displayed frame at `nowMs`; `changed` is the area that may differ
    // from the frame before. Ends the recording once its time is up.
    void Frame(const Screen& screen, const Region& changed, const CursorState& cursor,
               uint64_t nowMs);
    // Writes the last frame and closes the file.
    void Finish(uint64_t nowMs);
    // Finishes at the time of the last frame (the process is ending).
    void Close() { Finish(lastMs_); }

  private:
    void WritePending(uint64_t untilMs);
    // A colour index the changed pixels of the pending frame do not use, or
    // NO_TRANSPARENT_COLOR.
    int UnchangedIndex() const;
    uint64_t FrameSlot(uint64_t ms) const {
        return (ms - startMs_) * uint64_t(framesPerSecond_) / 1000;
    }

    void* file_ = nullptr; // GifFileType
    int width_ = 0, height_ = 0;
    uint64_t startMs_ = 0, endMs_ = 0, lastMs_ = 0;
    int framesPerSecond_ = 25;
    std::vector<uint8_t> current_, pending_;
    std::vector<uint8_t> written_; // what the frames written so far show
    Rgb globalPalette_[256], pendingPalette_[256], writtenPalette_[256];
    int paletteSize_ = 256;
    Rect pendingRect_;
    uint64_t pendingMs_ = 0;
};

} // namespace win16
