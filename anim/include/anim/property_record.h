// The record of the property table that ties an animation object to its
// name, start position and depth, flags and (for bitmap objects) picture and
// scale. The table is a PROPERTY resource of these records one after the
// other, read in place from the locked resource; the build-time generator
// (tools/mkprop) writes the table from this same definition.
//
// Layout, 46 bytes, little-endian, no gaps:
//   0  id        2   signed; a negative id ends the table
//   2  name     30   zero-terminated, zero-padded
//  32  scaleX    2   per mille, 0 means 1000
//  34  scaleY    2   per mille, 0 means 1000
//  36  pictureId 2   bitmap resource id, 0 means the record's own id
//  38  x, 40 y, 42 z  2 each, signed start position and depth
//  44  flags     2   PF_* below
#pragma once

#include <cstdint>

enum PropertyFlags : std::uint16_t {
    PF_CENTER = 1,  // the position is the centre of the object's extent
    PF_SHOW = 2,    // visible from creation
    PF_OUTLINE = 8, // each paint draws outline, name and id over the object
    PF_HIDDEN = 16, // bounds stay empty: never drawn, never hit
};

#pragma pack(push, 1)
struct PropertyRecord {
    std::int16_t id;
    char name[30];
    std::int16_t scaleX;
    std::int16_t scaleY;
    std::int16_t pictureId;
    std::int16_t x;
    std::int16_t y;
    std::int16_t z;
    std::uint16_t flags;
};
#pragma pack(pop)
static_assert(sizeof(PropertyRecord) == 46, "property records are 46 bytes");

// Returned for every id the table lacks: id -1, name "?", all else 0.
extern const PropertyRecord DefaultProperty;
