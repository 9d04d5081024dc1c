// Uniform access to memory that Windows hands out by handle and that must be
// locked before use. The program uses one kind, the loaded resource: the
// property table keeps one for the whole run, picture loading one per picture.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

class MemoryBlock {
  public:
    explicit MemoryBlock(HGLOBAL handle) : handle(handle) {}
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    // Slot 0: pointer to the first byte, or null.
    virtual void* Lock() = 0;
    // Slot 1.
    virtual void Unlock() = 0;
    // Slot 2: copies count bytes at offset into buffer; 0 done, 1 failed.
    virtual int Read(void* buffer, std::uint32_t count, std::uint32_t offset);
    // Slot 3: copies count bytes from buffer to offset; 0 done, 1 failed.
    virtual int Write(const void* buffer, std::uint32_t count, std::uint32_t offset);
    // Slot 4.
    virtual ~MemoryBlock();

    HGLOBAL Handle() const { return handle; }

  protected:
    HGLOBAL handle;
};

// A resource loaded with LoadResource; the block owns it and frees it.
class ResourceBlock : public MemoryBlock {
  public:
    explicit ResourceBlock(HGLOBAL loaded) : MemoryBlock(loaded) {}
    void* Lock() override;
    void Unlock() override;
    ~ResourceBlock() override;

    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
};
