// Populating the pages of memory about to be written whole.
#include "pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace win16 {

namespace {

// The advice for the whole pages inside [data, data + bytes): a page that
// the area shares with its neighbours is left as it is.
void AdviseWholePages(const void* data, std::size_t bytes, int advice) {
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(data) + page - 1) / page * page;
    const uintptr_t end = (uintptr_t(data) + bytes) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, advice);
}

} // namespace

void PopulatePages(void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // Below this a few faults cost less than the call.
    constexpr std::size_t kWorthIt = 64 * 1024;
    // An older kernel without the advice simply faults the pages in later.
    if (bytes >= kWorthIt)
        AdviseWholePages(data, bytes, MADV_POPULATE_WRITE);
#else
    static_cast<void>(data);
    static_cast<void>(bytes);
#endif
}

void ReleaseFilePages(const void* data, std::size_t bytes) {
    if (data)
        AdviseWholePages(data, bytes, MADV_DONTNEED);
}

} // namespace win16
