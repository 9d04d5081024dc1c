// Slots of the handle table live in one growable vector; freed slots are
// reused last-in first-out, each reuse with a new generation.
#include "handles.h"

#include <vector>

namespace win16 {

// Constant-initialised, so the table is there before any other static's
// constructor runs and outlives every other static's destructor.
constinit std::vector<handle_table::Slot> handle_table::slots;

namespace {

using handle_table::kGenerationMask;
using handle_table::kTag;
using handle_table::Slot;
using handle_table::slots;

constexpr uint32_t kMaxSlots = 0xFFFFFF;

constinit std::vector<uint32_t> freeSlots;

uintptr_t Encode(HandleKind kind, uint32_t generation, uint32_t index) {
    static_assert(sizeof(uintptr_t) == 8, "handles need a 64-bit host");
    return (kTag << 56) | (uintptr_t(kind) << 48) | (uintptr_t(generation) << 24) | (index + 1);
}

uint32_t GenerationOf(uintptr_t handle) {
    return uint32_t((handle >> 24) & kGenerationMask);
}

Slot* Decode(uintptr_t handle) {
    if ((handle >> 56) != kTag)
        return nullptr;
    size_t index = size_t(handle & 0xFFFFFF) - 1;
    if (index >= slots.size())
        return nullptr;
    Slot& s = slots[index];
    return s.handle == handle ? &s : nullptr;
}

} // namespace

uintptr_t HandleNew(HandleKind kind, void* object) {
    if (kind == HandleKind::None || kind >= HandleKind::Count)
        return 0;
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        if (slots.size() >= kMaxSlots)
            return 0;
        slots.emplace_back();
        index = uint32_t(slots.size() - 1);
    }
    Slot& s = slots[index];
    s.handle = Encode(kind, GenerationOf(s.handle), index);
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
