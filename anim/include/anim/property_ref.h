// An animation object's link to its property record: the id it asked for,
// a copy of the record's name and a pointer into the locked table.
#pragma once

#include "anim/property_record.h"
#include "foundation/string_class.h"

#include <cstdint>

class PropertyRef {
  public:
    explicit PropertyRef(std::int16_t id);

    std::int16_t Id() const { return id; }
    const String& Name() const { return name; }
    const PropertyRecord* Record() const { return record; }

    std::int16_t X() const { return record->x; }
    std::int16_t Y() const { return record->y; }
    std::int16_t Z() const { return record->z; }
    std::uint16_t Flags() const { return record->flags; }
    std::int16_t ScaleX() const { return record->scaleX; }
    std::int16_t ScaleY() const { return record->scaleY; }
    std::int16_t PictureId() const { return record->pictureId; }

  private:
    PropertyRef(std::int16_t id, const PropertyRecord* found);

    std::int16_t id;
    String name;
    const PropertyRecord* record;
};
