// Refilling the bit reader's buffer from the archive, and the end checks.
#include "bit_reader.h"

namespace unarj {

BitReader::BitReader(ByteSource& source, uint32_t limit)
    : source(source), unread(limit), limitBits(uint64_t(limit) * 8), ptr(buffer), end(buffer),
      fastLimit(buffer) {
    std::memset(buffer, 0, sizeof buffer);
    Refill();
}

void BitReader::Refill() {
    if (!exhausted) {
        size_t left = size_t(end - ptr);
        std::memmove(buffer, ptr, left);
        base += uint64_t(ptr - buffer);
        ptr = buffer;
        end = buffer + left;
        while (unread > 0 && size_t(end - buffer) < kChunk) {
            long want = long(kChunk - size_t(end - buffer));
            if (uint32_t(want) > unread)
                want = long(unread);
            long got = source.Read(end, want);
            if (got <= 0) {
                broken = true; // the archive is shorter than its header says
                unread = 0;
                break;
            }
            end += got;
            unread -= uint32_t(got);
            if (size_t(end - ptr) >= 8)
                break;
        }
        if (unread == 0) {
            exhausted = true;
            std::memset(end, 0, kPad);
        }
    }
    if (exhausted) {
        if (ptr > end + 16) {
            // Far past the end: keep delivering zeros from the padding.
            broken = true;
            base += uint64_t(ptr - (end + 8));
            ptr = end + 8;
        }
        fastLimit = end + 16;
    } else {
        fastLimit = end - 8;
    }
}

bool BitReader::Failed() const {
    uint64_t consumed = (base + uint64_t(ptr - buffer)) * 8 - uint64_t(count);
    return broken || consumed > limitBits;
}

} // namespace unarj
