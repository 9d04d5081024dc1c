// The in-memory byte source, for tests and the fuzzer.
#include "byte_source.h"

#include <cstring>

namespace unarj {

long MemorySource::Read(uint8_t* buffer, long want) {
    if (want <= 0 || pos >= size)
        return 0;
    size_t n = size - pos;
    if (n > size_t(want))
        n = size_t(want);
    std::memcpy(buffer, data + pos, n);
    pos += n;
    return long(n);
}

bool MemorySource::Seek(uint32_t offset) {
    if (offset > size)
        return false;
    pos = offset;
    return true;
}

} // namespace unarj
