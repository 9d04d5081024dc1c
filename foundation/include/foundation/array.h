// A growable array of element pointers (the engine's frame sets). Elements
// are handed out from the back, like a stack. The slot storage grows in
// blocks of 16 and never shrinks until Flush; like the 64 KB segment it was
// made for, it holds at most 16368 slots.
#pragma once

#include "foundation/container.h"

class Array : public Container {
  public:
    static constexpr std::int16_t GROWTH = 16;
    static constexpr std::int16_t MAX_SLOTS = 16368;

    Array() = default;
    ~Array() override;

    // Appends; nothing happens when the storage cannot grow.
    Container* Add(Object* element) override;
    Object* Peek() override;
    Object* At(int n) override;
    Object* Take() override;
    // Deletes from the last element to the first, then frees the storage.
    void Flush() override;
    Iterator* MakeIterator() override;

    // Stores the element at `index` (outside 0..count: at the end); 0 done,
    // 1 when the storage could not grow (nothing inserted).
    int Insert(Object* element, int index);
    // Takes the element at `index` out (outside 0..count-1: the last one);
    // null when empty.
    Object* Remove(int index);

    std::int16_t Capacity() const { return capacity; }

  private:
    // Makes room for `wanted` elements; false when the storage cannot grow.
    bool Reserve(int wanted);

    std::int16_t capacity = 0;
    Object** items = nullptr;
};

class ArrayIterator : public Iterator {
  public:
    explicit ArrayIterator(Array* array);

    void Advance(int n) override;
    void Restart() override;
    void ToLast() override;
    void InsertHere(Object* element) override;
    bool AtFirst() const override;
    bool AtLast() const override;
    std::int16_t Position() override;
    Object* Current() const override;
    Object* RemoveHere() override;

  private:
    Array* array;
    std::int16_t index;
};
