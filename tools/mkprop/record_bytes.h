// The bytes of one property record, as the program's PROPERTY resource holds
// them. The layout and the flag values are the engine's (anim/property_record.h);
// the generator writes them field by field, little-endian whatever the build
// machine's byte order, so the resource is the same on every build machine.
#pragma once

#include "anim/property_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace mkprop {

inline constexpr std::size_t kRecordSize = sizeof(PropertyRecord);
inline constexpr std::size_t kNameSize = sizeof(PropertyRecord::name);

struct PropertyFields {
    int16_t id = 0;
    std::string name; // code page 1252 bytes, at most kNameSize - 1 of them
    int16_t scaleX = 0;
    int16_t scaleY = 0;
    uint16_t pictureId = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    uint16_t flags = 0;
};

using RecordBytes = std::array<uint8_t, kRecordSize>;

// Lays the fields out as the resource stores them; the name must already fit.
RecordBytes EncodeRecord(const PropertyFields& fields);

} // namespace mkprop
