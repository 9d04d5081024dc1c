// Archive reads and member writes in slices that the 32-bit counts of
// _hread and _hwrite carry.
#include "dos_file.h"

namespace unarj {

long DosFileSource::Read(uint8_t* buffer, long size) {
    if (size <= 0)
        return 0;
    LONG got = _hread(file, buffer, LONG(size));
    if (got < 0)
        return -1;
    pos += uint32_t(got);
    return long(got);
}

bool DosFileSource::Seek(uint32_t offset) {
    if (offset > 0x7FFFFFFFu || _llseek(file, LONG(offset), 0) != LONG(offset))
        return false;
    pos = offset;
    return true;
}

bool DosFileSink::Write(const uint8_t* data, size_t size) {
    while (size > 0) {
        LONG part = LONG(size > 0x40000000 ? 0x40000000 : size);
        if (_hwrite(file, reinterpret_cast<const char*>(data), part) != part)
            return false;
        data += part;
        size -= size_t(part);
    }
    return true;
}

} // namespace unarj
