// The process's working set: what start-up alone needed is let go once.
#pragma once

#include <cstddef>

namespace win16 {

// Unmaps the resident pages of the loaded objects' read-only segments (code,
// constants, the program's resources), once a process: the page cache keeps
// them, and what runs afterwards maps again only the pages it touches. The
// program's first request for a message calls it, before the first paints
// grow the large buffers, so the pages the loader, the connection to the
// display and the loading of resources touched do not count in the
// process's peak. Does nothing under
// a debugger, whose breakpoints live in private copies of code pages.
void TrimStartupPages();

// Unmaps the whole pages of [data, data + size), which must lie in a
// read-only segment of a loaded object: a later read maps them again from
// the file.
void ReleaseFilePages(const void* data, size_t size);

} // namespace win16
