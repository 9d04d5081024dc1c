// MSB-first bit input over the packed bytes of one member, as ARJ writes
// them. A 64-bit buffer is refilled eight bytes at a time, so each decoded
// symbol costs at most one refill. Past the member's packed size the reader
// delivers zero bits and remembers that it went too far; the decoders stop
// on that, so lying sizes and truncated archives end as errors, never as
// reads outside the buffer or loops without end.
#pragma once

#include "byte_source.h"

#include <cstdint>
#include <cstring>

namespace unarj {

class BitReader {
  public:
    // Reads at most `limit` bytes from the source's current position.
    BitReader(ByteSource& source, uint32_t limit);
    BitReader(const BitReader&) = delete;
    BitReader& operator=(const BitReader&) = delete;

    // At least 56 valid bits after this call.
    void Fill() {
        if (ptr > fastLimit)
            Refill();
        uint64_t v;
        std::memcpy(&v, ptr, 8);
        bits |= __builtin_bswap64(v) >> count;
        ptr += (63 - count) >> 3;
        count |= 56;
    }
    // The next n bits (1..32) without consuming them; needs Fill first.
    uint32_t Peek(int n) const { return uint32_t(bits >> (64 - n)); }
    // The whole look-ahead, with the next bit at the top.
    uint64_t Window() const { return bits; }
    void Skip(int n) {
        bits <<= n;
        count -= n;
    }
    // Fill, peek and skip in one: n from 0 to 32.
    uint32_t Get(int n) {
        if (n == 0)
            return 0;
        Fill();
        uint32_t v = Peek(n);
        Skip(n);
        return v;
    }

    // True once more bits were consumed than the member holds, or the
    // archive ended before the packed size or could not be read.
    bool Failed() const;

  private:
    static constexpr size_t kChunk = 64 * 1024;
    static constexpr size_t kPad = 64;

    void Refill();

    ByteSource& source;
    uint32_t unread;    // bytes of the member still in the source
    uint64_t base = 0;  // member offset of buffer[0]
    uint64_t limitBits; // packed size in bits
    uint64_t bits = 0;
    int count = 0;
    uint8_t* ptr;
    uint8_t* end;       // end of the bytes read into the buffer
    uint8_t* fastLimit; // Fill may load 8 bytes at pointers up to this
    bool exhausted = false;
    bool broken = false; // short or failed read, or far past the end
    uint8_t buffer[kChunk + kPad];
};

} // namespace unarj
