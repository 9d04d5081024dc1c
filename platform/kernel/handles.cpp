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

Slot* Decode(uintptr_t handle) {
    if ((handle >> 56) != kTag)
        return nullptr;
    uint32_t index = uint32_t(handle & 0xFFFFFF);
    uint32_t generation = uint32_t((handle >> 24) & kGenerationMask);
    auto kind = HandleKind((handle >> 48) & 0xFF);
    if (index == 0 || index > slots.size())
        return nullptr;
    Slot& s = slots[index - 1];
    if (s.kind == HandleKind::None || s.kind != kind || s.generation != generation)
        return nullptr;
    return &s;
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
    s.object = object;
    s.kind = kind;
    return Encode(kind, s.generation, index);
}

HandleKind HandleKindOf(uintptr_t handle) {
    Slot* s = Decode(handle);
    return s ? s->kind : HandleKind::None;
}

bool HandleDelete(uintptr_t handle) {
    Slot* s = Decode(handle);
    if (!s)
        return false;
    s->object = nullptr;
    s->kind = HandleKind::None;
    s->generation = (s->generation + 1) & kGenerationMask;
    if (s->generation == 0)
        s->generation = 1;
    freeSlots.push_back(uint32_t(s - slots.data()));
    return true;
}

} // namespace win16
