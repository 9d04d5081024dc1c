// Every allocation of the foundation library goes through these three calls,
// so that running out of memory is a return value (null) everywhere, and so
// that tests can make the next allocations fail on purpose to see each
// out-of-memory rule hold.
#pragma once

#include <cstddef>

// Like malloc: null when no memory can be had (or the test switch says so).
void* FoundationAllocate(std::size_t size);
// Like realloc: null on failure, the old block then stays as it was.
void* FoundationReallocate(void* block, std::size_t size);
// Like free; null is allowed.
void FoundationRelease(void* block);

// The test switch: the next `count` allocations and reallocations fail
// (0 turns the switch off). Returns how many were still pending.
int FoundationFailAllocations(int count);
