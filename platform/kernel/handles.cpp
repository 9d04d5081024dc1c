// Slots of the handle table live in one growable vector; freed slots are
// reused last-in first-out, each reuse with a new generation.
#include "handles.h"

#include <vector>

namespace win16 {

// Constant-initialised, so the table is there before any other static's
// constructor runs and outlives every other static's destructor.
constinit handle_table::Table handle_table::table;

namespace {

using handle_table::kGenerationMask;
using handle_table::kTag;
using handle_table::Slot;
using handle_table::table;

constexpr uint32_t kMaxSlots = 0xFFFFFF;

// The slots themselves; table follows them as they grow.
constinit std::vector<Slot> slots;

constinit std::vector<uint32_t> freeSlots;

uintptr_t Encode(HandleKind kind, uint32_t generation, uint32_t number) {
    static_assert(sizeof(uintptr_t) == 8, "handles need a 64-bit host");
    return (kTag << 56) | (uintptr_t(kind) << 48) | (uintptr_t(generation) << 24) | number;
}

uint32_t GenerationOf(uintptr_t handle) {
    return uint32_t((handle >> 24) & kGenerationMask);
}

Slot* Decode(uintptr_t handle) {
    if ((handle >> 56) != kTag)
        return nullptr;
    size_t number = size_t(handle & 0xFFFFFF);
    if (number >= table.count)
        return nullptr;
    Slot& s = table.slots[number];
    return s.handle == handle ? &s : nullptr;
}

} // namespace

uintptr_t HandleNew(HandleKind kind, void* object) {
    if (kind == HandleKind::None || kind >= HandleKind::Count)
        return 0;
    uint32_t number;
    if (!freeSlots.empty()) {
        number = freeSlots.back();
        freeSlots.pop_back();
    } else {
        if (slots.empty())
            slots.emplace_back(); // slot 0, never handed out
        if (slots.size() > kMaxSlots)
            return 0;
        slots.emplace_back();
        table = handle_table::Table{slots.data(), slots.size()};
        number = uint32_t(slots.size() - 1);
    }
    Slot& s = slots[number];
    s.handle = Encode(kind, GenerationOf(s.handle), number);
    s.object = object;
    return s.handle;
}

bool HandleDelete(uintptr_t handle) {
    Slot* s = Decode(handle);
    if (!s)
        return false;
    uint32_t generation = (GenerationOf(handle) + 1) & kGenerationMask;
    s->handle = uintptr_t(generation ? generation : 1) << 24;
    s->object = nullptr;
    freeSlots.push_back(uint32_t(s - slots.data()));
    return true;
}

} // namespace win16
