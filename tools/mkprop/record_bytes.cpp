// Turns parsed fields into the bytes of a record at the offsets of the
// engine's record, independent of the host's byte order.
#include "record_bytes.h"

#include <cstddef>

namespace mkprop {
namespace {

void Put16(RecordBytes& out, std::size_t offset, uint16_t value) {
    out[offset] = static_cast<uint8_t>(value & 0xFF);
    out[offset + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

RecordBytes EncodeRecord(const PropertyFields& fields) {
    RecordBytes out{};
    Put16(out, offsetof(PropertyRecord, id), static_cast<uint16_t>(fields.id));
    for (std::size_t i = 0; i < fields.name.size() && i + 1 < kNameSize; ++i)
        out[offsetof(PropertyRecord, name) + i] = static_cast<uint8_t>(fields.name[i]);
    Put16(out, offsetof(PropertyRecord, scaleX), static_cast<uint16_t>(fields.scaleX));
    Put16(out, offsetof(PropertyRecord, scaleY), static_cast<uint16_t>(fields.scaleY));
    Put16(out, offsetof(PropertyRecord, pictureId), fields.pictureId);
    Put16(out, offsetof(PropertyRecord, x), static_cast<uint16_t>(fields.x));
    Put16(out, offsetof(PropertyRecord, y), static_cast<uint16_t>(fields.y));
    Put16(out, offsetof(PropertyRecord, z), static_cast<uint16_t>(fields.z));
    Put16(out, offsetof(PropertyRecord, flags), fields.flags);
    return out;
}

} // namespace mkprop
