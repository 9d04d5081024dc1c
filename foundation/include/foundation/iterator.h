// The walking protocol every container hands out through MakeIterator. An
// iterator is made on the heap and deleted by whoever asked for it; it keeps
// a pointer to its container, which must outlive it. Iterators stay valid
// while elements are added or removed through them.
#pragma once

#include "foundation/object.h"

#include <cstdint>

class Iterator {
  public:
    Iterator() = default;
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;

    // Slot 0: n elements forward (n > 0) or back (n < 0).
    virtual void Advance(int n) = 0;
    // Slot 1: onto the first element.
    virtual void Restart() = 0;
    // Slot 2: onto the last element.
    virtual void ToLast() = 0;
    // Slot 3: before the current element, at the end when past the end.
    virtual void InsertHere(Object* element) = 0;
    // Slot 4: from here on, stop at the first element equal to `object`;
    // 1 when found, 0 when the end was reached.
    virtual std::int16_t Seek(const Object* object);
    // Slots 5 and 6.
    virtual bool AtFirst() const = 0;
    virtual bool AtLast() const = 0;
    // Slot 7: 0-based index of the current element; the element count when
    // past the end (the iterator is left where it reports).
    virtual std::int16_t Position();
    // Slot 8: null past the end (or before the beginning).
    virtual Object* Current() const = 0;
    // Slot 9: takes the current element out (the caller owns it); the next
    // one becomes current.
    virtual Object* RemoveHere() = 0;
    // Slot 10.
    virtual ~Iterator();

    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;

  protected:
    // Seek for sorted containers: stops on the first element that is not
    // less than `object` and answers 1 only when it is equal.
    std::int16_t SortedSeek(const Object* object);
};

// Equal, as every container means it: the element, asked as receiver,
// compares 0 with the given object.
inline bool ElementEquals(const Object* element, const Object* object) {
    return element && element->Compare(object) == 0;
}
