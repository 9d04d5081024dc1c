// Where archive bytes come from: a DOS file for real extractions, a memory
// block for the fuzzer and the unit tests. The decoder only ever reads
// forward; headers are found by seeking.
#pragma once

#include <cstddef>
#include <cstdint>

namespace unarj {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes; the count read (0 at the end), or -1 on a
    // read error.
    virtual long Read(uint8_t* buffer, long size) = 0;
    // Moves to an absolute offset; false when the source cannot.
    virtual bool Seek(uint32_t offset) = 0;
    virtual uint32_t Tell() const = 0;
};

// A source over bytes that stay owned by the caller.
class MemorySource final : public ByteSource {
  public:
    MemorySource(const uint8_t* data, size_t size) : data(data), size(size) {}
    long Read(uint8_t* buffer, long want) override;
    bool Seek(uint32_t offset) override;
    uint32_t Tell() const override { return uint32_t(pos); }

  private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

} // namespace unarj
