// The root of every class in both programs. An Object has no data, only its
// three virtual slots (class tag, destructor, comparison), so containers can
// hold, order and delete anything without knowing what it is. Heap objects
// come from the library's allocator with the nothrow form of new, so running
// out of memory gives a null pointer instead of an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// A class tag spells up to four characters, the first one in the low byte
// ("STR" has a zero fourth byte).
constexpr std::uint32_t ClassTag(const char* name) {
    std::uint32_t tag = 0;
    for (int i = 0; i < 4 && name[i]; ++i)
        tag |= std::uint32_t(static_cast<unsigned char>(name[i])) << (8 * i);
    return tag;
}

constexpr std::uint32_t TAG_NONE = 0;
constexpr std::uint32_t TAG_CONTAINER = ClassTag("CONT");
constexpr std::uint32_t TAG_STRING = ClassTag("STR");

class Object {
  public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;

    // Slot 0: the class tag; 0 for classes that have none of their own.
    virtual std::uint32_t IsA() const;
    // Slot 1.
    virtual ~Object();
    // Slot 2: 0 when equal, negative when this one sorts first. Plain objects
    // are ordered by address: -1, 0 or 1.
    virtual std::int16_t Compare(const Object* other) const;

    // `new (std::nothrow) T(...)` is the only way to make a heap object.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;
    static void operator delete(void*, void*) noexcept {}
};
