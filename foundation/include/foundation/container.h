// The abstract container: a count and the fixed protocol of slots 3 to 11
// that every concrete container fills in. Where a class has nothing better,
// the generic operations here walk the container with its own iterator.
// Containers own their elements: whatever is still in one when it is
// flushed or destroyed is deleted with it.
#pragma once

#include "foundation/iterator.h"
#include "foundation/object.h"

#include <cstdint>

class Container : public Object {
  public:
    // A container can never hold more elements than its 16-bit count shows.
    static constexpr std::int16_t MAX_COUNT = 32767;

    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    std::uint32_t IsA() const override;
    ~Container() override;
    // This count minus the other container's count.
    std::int16_t Compare(const Object* other) const override;

    // Slot 3: adds an element; when it cannot be added it stays the caller's.
    virtual Container* Add(Object* element) = 0;
    // Slot 4: removes and deletes every element equal to `object`.
    virtual Container* Destroy(const Object* object);
    // Slot 5: the first element equal to `object`, left in place.
    virtual Object* Find(const Object* object);
    // Slot 6: the element Take would remove.
    virtual Object* Peek() = 0;
    // Slot 7: the n-th element, 0-based; null outside.
    virtual Object* At(int n);
    // Slot 8: removes the element at the natural end and hands it over.
    virtual Object* Take() = 0;
    // Slot 9: removes, without deleting, the first element equal to `object`.
    virtual Object* Detach(const Object* object);
    // Slot 10: deletes every element.
    virtual void Flush();
    // Slot 11: a heap iterator on the first element; null without memory.
    virtual Iterator* MakeIterator() = 0;

    std::int16_t Count() const { return count; }
    bool IsEmpty() const { return count == 0; }

  protected:
    std::int16_t count = 0;
};
