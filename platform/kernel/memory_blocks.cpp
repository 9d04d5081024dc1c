// The registry of memory blocks: handles, selectors and an address map.
#include "memory_blocks.h"

#include "pages.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <vector>

namespace win16 {
namespace {

// Selectors look like Windows' own: index << 3 | 7 (local table, ring 3).
constexpr uint16_t kMaxSelectors = 8191;

// The registry does not own the blocks; BlockNew and BlockFree make and delete them. Slot 0 of
// bySelector stays null, so real indexes start at 1 and a selector of 0 can mean failure.
struct Registry {
    std::vector<MemoryBlock*> bySelector{nullptr};
    std::vector<uint16_t> freeSelectors;
    std::map<uintptr_t, MemoryBlock*> byAddress;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

// Reuses the index freed last before growing the table. Index 1 gives 1 << 3 | 7 = 15 and the
// highest index, 8191, gives 65535, the largest 16-bit value.
uint16_t SelectorNew(MemoryBlock* block) {
    Registry& r = TheRegistry();
    uint16_t index;
    if (!r.freeSelectors.empty()) {
        index = r.freeSelectors.back();
        r.freeSelectors.pop_back();
        r.bySelector[index] = block;
    } else {
        if (r.bySelector.size() > kMaxSelectors)
            return 0;
        index = uint16_t(r.bySelector.size());
        r.bySelector.push_back(block);
    }
    return uint16_t(index << 3 | 7);
}

// Takes only a live selector: freeing one twice would list its index twice and let two later
// blocks share it.
void SelectorFree(uint16_t selector) {
    Registry& r = TheRegistry();
    r.bySelector[selector >> 3] = nullptr;
    r.freeSelectors.push_back(uint16_t(selector >> 3));
}

bool IsBlockKind(HandleKind kind) {
    return kind == HandleKind::Global || kind == HandleKind::Local ||
           kind == HandleKind::ResourceData;
}

} // namespace

uintptr_t BlockNew(HandleKind kind, uint32_t size, uint16_t flags, Fill fill, const void* init) {
    if (!IsBlockKind(kind))
        return 0;
    auto* block = new (std::nothrow) MemoryBlock;
    if (!block)
        return 0;
    // One byte at least, so that every block has an address of its own.
    block->data = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (!block->data) {
        delete block;
        return 0;
    }
    // When init is given, fill is ignored and init must have size readable bytes.
    if (init || fill == Fill::Zero)
        PopulatePages(block->data, size);
    if (init)
        std::memcpy(block->data, init, size);
    else if (fill == Fill::Zero)
        std::memset(block->data, 0, size ? size : 1);
    block->size = size;
    block->flags = flags;
    block->kind = kind;
    block->selector = SelectorNew(block);
    uintptr_t handle = block->selector ? HandleNew(kind, block) : 0;
    if (!handle) {
        if (block->selector)
            SelectorFree(block->selector);
        std::free(block->data);
        delete block;
        return 0;
    }
    // Entered last, so the failure path above has no map entry to take back.
    TheRegistry().byAddress[uintptr_t(block->data)] = block;
    return handle;
}

MemoryBlock* BlockOf(const void* handle, HandleKind kind) {
    // The kind is tested first because other kinds of handle stand for other types; an Instance
    // handle holds a Module.
    return IsBlockKind(kind) ? HandleObject<MemoryBlock>(handle, kind) : nullptr;
}

MemoryBlock* GlobalBlockOf(const void* handle) {
    MemoryBlock* b = BlockOf(handle, HandleKind::Global);
    return b ? b : BlockOf(handle, HandleKind::ResourceData);
}

bool BlockResize(MemoryBlock* block, uint32_t size, Fill fill) {
    // When realloc fails, the old data stays in place and the block is unchanged.
    void* moved = std::realloc(block->data, size ? size : 1);
    if (!moved)
        return false;
    Registry& r = TheRegistry();
    r.byAddress.erase(uintptr_t(block->data));
    block->data = static_cast<uint8_t*>(moved);
    // Needs the old size, so it runs before the update: growing from 100 to 160 clears 60 bytes
    // from offset 100.
    if (fill == Fill::Zero && size > block->size)
        std::memset(block->data + block->size, 0, size - block->size);
    block->size = size;
    r.byAddress[uintptr_t(block->data)] = block;
    return true;
}

bool BlockFree(const void* handle) {
    uintptr_t h = reinterpret_cast<uintptr_t>(handle);
    HandleKind kind = HandleKindOf(h);
    MemoryBlock* block = BlockOf(handle, kind);
    if (!block)
        return false;
    Registry& r = TheRegistry();
    // The map key and the selector are read from the block, so both entries go before it is freed.
    r.byAddress.erase(uintptr_t(block->data));
    SelectorFree(block->selector);
    HandleDelete(h);
    std::free(block->data);
    delete block;
    return true;
}

MemoryBlock* BlockAt(const void* pointer) {
    Registry& r = TheRegistry();
    // Finds the first block that starts above the pointer, so the one before it is the only
    // candidate. An address equal to start plus size still matches, so an empty block is found by
    // its own address.
    auto it = r.byAddress.upper_bound(uintptr_t(pointer));
    if (it == r.byAddress.begin())
        return nullptr;
    --it;
    MemoryBlock* b = it->second;
    uintptr_t p = uintptr_t(pointer);
    return p <= it->first + b->size ? b : nullptr;
}

MemoryBlock* BlockOfSelector(uint16_t selector) {
    Registry& r = TheRegistry();
    size_t index = selector >> 3;
    if ((selector & 7) != 7 || index == 0 || index >= r.bySelector.size())
        return nullptr;
    return r.bySelector[index];
}

} // namespace win16
