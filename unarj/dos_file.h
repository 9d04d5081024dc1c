// The archive and the files being written, through the layer's DOS file
// calls: the library never touches the host's files directly.
#pragma once

#include "byte_sink.h"
#include "byte_source.h"

#include <windows.h>

namespace unarj {

// Reads an open archive; the handle stays owned by the caller.
class DosFileSource final : public ByteSource {
  public:
    explicit DosFileSource(HFILE file) : file(file) {}
    long Read(uint8_t* buffer, long size) override;
    bool Seek(uint32_t offset) override;
    uint32_t Tell() const override { return pos; }

  private:
    HFILE file;
    uint32_t pos = 0;
};

// Writes to an open file; a short write means the disk is full.
class DosFileSink final : public ByteSink {
  public:
    explicit DosFileSink(HFILE file) : file(file) {}
    bool Write(const uint8_t* data, size_t size) override;

  private:
    HFILE file;
};

// Discards everything: the test command.
class NullSink final : public ByteSink {
  public:
    bool Write(const uint8_t*, size_t) override { return true; }
};

} // namespace unarj
