// The handle table: every handle the layer gives a program comes from here.
//
// A handle is a pointer-sized value that names a slot, the slot's generation and
// the kind of object in it. Nothing below 2^56 is ever a handle, so small
// integers, stale handles (the slot was freed since), forged values and
// handles of the wrong kind all look up to null, and the API call then gives
// its documented failure result instead of touching memory.
//
//   bits 63..56  0xA5 tag
//   bits 55..48  HandleKind
//   bits 47..24  generation of the slot (24 bits, wraps, never 0)
//   bits 23..0   slot number (from 1: slot 0 is never handed out)
#pragma once

#include <cstddef>
#include <cstdint>

namespace win16 {

enum class HandleKind : uint8_t {
    None = 0,
    Instance,
    Window,
    Dc,
    Bitmap,
    Brush,
    Pen,
    Font,
    Palette,
    Region,
    Resource,     // HRSRC: a resource found by FindResource
    ResourceData, // HGLOBAL of LoadResource
    Global,       // HGLOBAL of GlobalAlloc
    Local,        // HLOCAL of LocalAlloc
    Icon,
    Cursor,
    Menu,
    Task,
    Count
};

// Registers an object and returns its new handle; 0 when the table is full.
uintptr_t HandleNew(HandleKind kind, void* object);

namespace handle_table {

// A live slot holds its handle whole, so that a lookup is one comparison; a
// free one holds only the generation its next handle gets (no tag: it equals
// no handle).
struct Slot {
    uintptr_t handle = uintptr_t(1) << 24;
    void* object = nullptr;
};

constexpr uintptr_t kTag = 0xA5;
constexpr uint32_t kGenerationMask = 0xFFFFFF;

// Read inline by HandleGet: every API call looks its handles up here. The
// slots by number; slot 0 stays free, so that no number needs adjusting.
struct Table {
    Slot* slots = nullptr;
    size_t count = 0;
};
extern constinit Table table;

} // namespace handle_table

// The object behind a handle of the given kind, or null for anything else.
inline void* HandleGet(uintptr_t handle, HandleKind kind) {
    if ((handle >> 48) != (handle_table::kTag << 8 | uintptr_t(kind)))
        return nullptr;
    size_t number = size_t(handle & 0xFFFFFF);
    if (number >= handle_table::table.count)
        return nullptr;
    const handle_table::Slot& s = handle_table::table.slots[number];
    return s.handle == handle ? s.object : nullptr;
}

// The kind of a live handle, or HandleKind::None for anything that is not one.
inline HandleKind HandleKindOf(uintptr_t handle) {
    if ((handle >> 56) != handle_table::kTag)
        return HandleKind::None;
    size_t number = size_t(handle & 0xFFFFFF);
    if (number >= handle_table::table.count || handle_table::table.slots[number].handle != handle)
        return HandleKind::None;
    return HandleKind((handle >> 48) & 0xFF);
}

// Frees the slot so the handle goes stale; false when it was not a live handle.
bool HandleDelete(uintptr_t handle);

template <class T> inline T* HandleObject(const void* handle, HandleKind kind) {
    return static_cast<T*>(HandleGet(reinterpret_cast<uintptr_t>(handle), kind));
}

template <class H> inline H HandleAs(uintptr_t handle) {
    return reinterpret_cast<H>(handle);
}

} // namespace win16
