// Memory blocks handed out by handle: global and local memory and loaded
// resources. Each block has a selector so that TOOLHELP's MemoryRead and
// MemoryWrite, and SELECTOROF/OFFSETOF on pointers into the block, work and
// check every access against the block's bounds.
#pragma once

#include "handles.h"

#include <cstdint>

namespace win16 {

struct MemoryBlock {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    uint16_t flags = 0; // the GMEM_ or LMEM_ flags it was made with
    uint16_t lockCount = 0;
    uint16_t selector = 0;
    HandleKind kind = HandleKind::None;
};

enum class Fill : uint8_t { Uninitialised, Zero };

// A new block of `size` bytes (a copy of `init` when given); 0 when out of
// memory or out of handles.
uintptr_t BlockNew(HandleKind kind, uint32_t size, uint16_t flags, Fill fill, const void* init);
// The block behind a handle of one of the block kinds, or null.
MemoryBlock* BlockOf(const void* handle, HandleKind kind);
// Global or resource data: GlobalLock and friends take both.
MemoryBlock* GlobalBlockOf(const void* handle);
bool BlockResize(MemoryBlock* block, uint32_t size, Fill fill);
bool BlockFree(const void* handle);

// The block a pointer points into (its last byte included), or null.
MemoryBlock* BlockAt(const void* pointer);
MemoryBlock* BlockOfSelector(uint16_t selector);

} // namespace win16
