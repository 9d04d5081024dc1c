// A most-recently-used cache: a List ordered from least recently used (head)
// to most recently used (tail). Lookup finds an element equal to the key or
// creates one, evicting the least recently used elements not in use while
// the cache is over its limit.
#pragma once

#include "foundation/list.h"

class Cache : public List {
  public:
    using CreateFunction = Object* (*)(const Object* key);

    // `create` may be null (then nothing is ever created); a `limit` of 0
    // means no limit.
    explicit Cache(CreateFunction create = nullptr, std::int16_t limit = 0)
        : create(create), limit(limit) {}

    // Slot 12: a new element for the key, or null.
    virtual Object* Create(const Object* key);
    // Slot 13: over the limit.
    virtual bool IsFull() const;
    // Slot 14: an element in use is never evicted.
    virtual bool InUse(const Object* element) const;

    // The element equal to `key` (now the most recent), or a new one.
    Object* Lookup(const Object* key);

    std::int16_t Limit() const { return limit; }

  private:
    CreateFunction create;
    std::int16_t limit;
};
