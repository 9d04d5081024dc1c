// A key/value pair that owns both halves; ordered by its key, so sorted
// containers and caches can keep pairs by key.
#pragma once

#include "foundation/object.h"

class Association : public Object {
  public:
    // Takes ownership of both (either may be null).
    Association(Object* key, Object* value) : key(key), value(value) {}
    Association(const Association&) = delete;
    Association& operator=(const Association&) = delete;

    // Deletes the key, then the value.
    ~Association() override;
    // The keys' comparison. Against an object that is not an association the
    // key itself is compared with it, which is how a cache finds a pair by key.
    std::int16_t Compare(const Object* other) const override;
    // Slots 3 and 4.
    virtual Object* Key() const;
    virtual Object* Value() const;

  private:
    Object* key;
    Object* value;
};
