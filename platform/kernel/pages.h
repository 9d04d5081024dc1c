// Memory about to be written whole: its pages asked for in one call.
#pragma once

#include <cstddef>

namespace win16 {

// Makes the whole pages of [data, data + bytes) present, as writing them
// would, but in one call: a fault a page costs the kernel about twice as
// much. Only for memory the caller writes in full at once (so that nothing
// becomes resident that would not have been); small areas are left alone.
void PopulatePages(void* data, std::size_t bytes);

} // namespace win16
