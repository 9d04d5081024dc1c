// Global and local memory, free memory, and TOOLHELP's checked access to
// memory blocks by selector.
#include "memory_blocks.h"

#include "clock.h"
#include "settings/settings.h"

#include <toolhelp.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

using namespace win16;

namespace {

// Implements the global and local memory calls over shared helpers, then access to the same blocks
// by selector. The Global and Local functions differ mainly in the HandleKind they pass: it is
// given to the block at allocation and demanded again when the handle is resized or freed. Alloc,
// Lock, Unlock and ReAlloc then work on the block itself, whose lock count decides whether it may
// move. Win16SelectorOf and Win16OffsetOf turn a pointer into the selector and offset that
// MemoryRead and MemoryWrite take.
HANDLE Alloc(HandleKind kind, UINT flags, DWORD size) {
    return HandleAs<HANDLE>(BlockNew(kind, size, uint16_t(flags),
                                     flags & GMEM_ZEROINIT ? Fill::Zero : Fill::Uninitialised,
                                     nullptr));
}

void* Lock(MemoryBlock* b) {
    if (!b)
        return nullptr;
    // At 0xFFFF the count stays put, and a further lock still gets the pointer.
    if (b->lockCount < 0xFFFF)
        b->lockCount++;
    return b->data;
}

// TRUE means locks remain. After two locks, the first call gives TRUE, the second FALSE; a third
// also gives FALSE and leaves the count at 0.
BOOL Unlock(MemoryBlock* b) {
    if (!b || b->lockCount == 0)
        return FALSE;
    return --b->lockCount > 0;
}

// On success the handle stays the same. A fixed block of 100 bytes can go to 80, but going to 200
// without GMEM_MOVEABLE gives null.
HANDLE ReAlloc(MemoryBlock* b, HANDLE h, DWORD size, UINT flags) {
    if (!b)
        return nullptr;
    // With GMEM_MODIFY the size is ignored and only the discardable bit changes.
    if (flags & GMEM_MODIFY) {
        b->flags = uint16_t((b->flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE));
        return h;
    }
    // A fixed or locked block may only move when the caller allows it.
    if ((!(b->flags & GMEM_MOVEABLE) || b->lockCount) && !(flags & GMEM_MOVEABLE) && size > b->size)
        return nullptr;
    return BlockResize(b, size, flags & GMEM_ZEROINIT ? Fill::Zero : Fill::Uninitialised) ? h
                                                                                          : nullptr;
}

DWORD HostAvailableMemory() {
    FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f)
        return 16u << 20;
    char line[128];
    unsigned long long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1)
            break;
    std::fclose(f);
    unsigned long long bytes = kb * 1024;
    // The result must fit a DWORD: 8388608 kB is 8589934592 bytes, which is reported as
    // 0xFFFFFFFF.
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(bytes);
}

} // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD size) {
    return Alloc(HandleKind::Global, flags, size);
}
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL h, DWORD size, UINT flags) {
    return ReAlloc(BlockOf(h, HandleKind::Global), h, size, flags);
}
void* WINAPI GlobalLock(HGLOBAL h) {
    return Lock(GlobalBlockOf(h));
}
BOOL WINAPI GlobalUnlock(HGLOBAL h) {
    return Unlock(GlobalBlockOf(h));
}
// Null means success, and a failure hands the handle back. The kind is checked first, so a local
// handle is not freed here.
HGLOBAL WINAPI GlobalFree(HGLOBAL h) {
    return BlockOf(h, HandleKind::Global) && BlockFree(h) ? nullptr : h;
}
DWORD WINAPI GlobalSize(HGLOBAL h) {
    MemoryBlock* b = GlobalBlockOf(h);
    return b ? b->size : 0;
}
// The lock count fills the low byte, so 300 locks show as 0xFF instead of spilling into the flag
// bits.
UINT WINAPI GlobalFlags(HGLOBAL h) {
    MemoryBlock* b = GlobalBlockOf(h);
    return b ? UINT((b->flags & GMEM_DISCARDABLE) | (b->lockCount > 0xFF ? 0xFF : b->lockCount))
             : 0;
}

HLOCAL WINAPI LocalAlloc(UINT flags, UINT size) {
    return Alloc(HandleKind::Local, flags, size);
}
HLOCAL WINAPI LocalReAlloc(HLOCAL h, UINT size, UINT flags) {
    return ReAlloc(BlockOf(h, HandleKind::Local), h, size, flags);
}
void* WINAPI LocalLock(HLOCAL h) {
    return Lock(BlockOf(h, HandleKind::Local));
}
BOOL WINAPI LocalUnlock(HLOCAL h) {
    return Unlock(BlockOf(h, HandleKind::Local));
}
HLOCAL WINAPI LocalFree(HLOCAL h) {
    return BlockOf(h, HandleKind::Local) && BlockFree(h) ? nullptr : h;
}
UINT WINAPI LocalSize(HLOCAL h) {
    MemoryBlock* b = BlockOf(h, HandleKind::Local);
    return b ? UINT(b->size) : 0;
}

// A configured value wins. Under a virtual clock the answer is a fixed 16 MB, independent of the
// host's load.
DWORD WINAPI GetFreeSpace(UINT) {
    const Settings& s = TheSettings();
    if (s.freeMemorySet)
        return s.freeMemory;
    if (ClockIsVirtual())
        return 16u << 20;
    return HostAvailableMemory();
}

WORD Win16SelectorOf(const void* pointer) {
    MemoryBlock* b = pointer ? BlockAt(pointer) : nullptr;
    return b ? b->selector : 0;
}

// A pointer outside the known blocks gives its low 16 bits: 0x12345678 becomes 0x5678.
DWORD Win16OffsetOf(const void* pointer) {
    MemoryBlock* b = pointer ? BlockAt(pointer) : nullptr;
    return b ? DWORD(static_cast<const uint8_t*>(pointer) - b->data)
             : DWORD(uintptr_t(pointer) & 0xFFFF);
}

namespace {

// The part of [offset, offset + count) inside the block, or 0 bytes.
DWORD Span(MemoryBlock* b, DWORD offset, DWORD count) {
    // This test comes first so that the subtraction below cannot wrap.
    if (!b || offset >= b->size)
        return 0;
    DWORD room = b->size - offset;
    // With size 100, offset 90 and count 20, room is 10 and 10 is returned. Comparing with room
    // avoids offset + count, which could overflow.
    return count < room ? count : room;
}

} // namespace

// Returns the bytes copied, which may be fewer than asked; a null buffer gives 0. The caller's
// buffer may lie in the same block, hence memmove.
DWORD WINAPI MemoryRead(WORD selector, DWORD offset, void* buffer, DWORD count) {
    MemoryBlock* b = BlockOfSelector(selector);
    DWORD n = buffer ? Span(b, offset, count) : 0;
    if (n)
        std::memmove(buffer, b->data + offset, n);
    return n;
}

// A write past the end is cut short in the same way and does not grow the block.
DWORD WINAPI MemoryWrite(WORD selector, DWORD offset, const void* buffer, DWORD count) {
    MemoryBlock* b = BlockOfSelector(selector);
    DWORD n = buffer ? Span(b, offset, count) : 0;
    if (n)
        std::memmove(b->data + offset, buffer, n);
    return n;
}
