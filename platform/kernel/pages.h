// Whole pages of memory asked for in one call, or let go.
#pragma once

#include <cstddef>

namespace win16 {

// Makes the whole pages of [data, data + bytes) present, as writing them
// would, but in one call: a fault a page costs the kernel about twice as
// much. Only for memory the caller writes in full at once (so that nothing
// becomes resident that would not have been); small areas are left alone.
void PopulatePages(void* data, std::size_t bytes);

// Unmaps the whole pages of [data, data + bytes), which must lie in a
// read-only segment of a loaded object: a later read maps them again from
// the file.
void ReleaseFilePages(const void* data, std::size_t bytes);

} // namespace win16
