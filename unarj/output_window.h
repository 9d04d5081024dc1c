// The decoders' output: a buffer that keeps the last 64 KB as history for
// back references (more than any method can reach: 26 KB for methods 1 to
// 3, 15.5 KB for method 4), collects fresh bytes in 256 KB runs and hands
// each run to the sink with its CRC and the progress report.
#pragma once

#include "byte_sink.h"

#include <cstddef>
#include <cstdint>

namespace unarj {

class OutputWindow {
  public:
    static constexpr size_t kHistory = 64 * 1024;
    static constexpr size_t kRun = 256 * 1024;
    // Room behind a full run: one match of up to 256 bytes written in
    // 8-byte steps.
    static constexpr size_t kSlack = 512;
    static constexpr size_t kSize = kHistory + kRun + kSlack;

    // `buffer` holds kSize bytes and outlives the window.
    OutputWindow(uint8_t* buffer, ByteSink& sink, uint32_t total, ProgressListener* progress);

    // Flushes when the run is full; false when the sink failed.
    bool MakeRoom() { return pos < kHistory + kRun || Flush(); }
    // Hands every pending byte to the sink.
    bool Flush();

    uint8_t* Buffer() { return buffer; }
    size_t& Pos() { return pos; }
    uint32_t Crc() const { return crc; }

  private:
    uint8_t* buffer;
    ByteSink& sink;
    ProgressListener* progress;
    uint32_t total;
    uint32_t written = 0;
    uint32_t nextReport;
    uint32_t crc;
    size_t pos = 0;     // end of the decoded bytes in the buffer
    size_t flushed = 0; // end of the bytes already handed on
};

} // namespace unarj
