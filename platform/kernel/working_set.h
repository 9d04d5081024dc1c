// The process's working set: what start-up alone needed is let go once.
#pragma once

#include <cstddef>

namespace win16 {

// Where the pages start-up alone needed are let go, each once a process.
enum class TrimPoint {
    // The program's first request for a message: the loader, the connection
    // to the display and the loading of resources are behind it.
    FirstMessage,
    // The first bitmap of kLargeBitmapBytes or more made after that (the
    // stage's screen-sized back buffer): what the program ran in between
    // (its first paint's set-up, the first frame's calls into the display
    // library) does not count in the peak beside it.
    LargeBitmap,
};
constexpr unsigned long kLargeBitmapBytes = 1ul << 20;

// Unmaps the resident pages of the loaded objects' read-only segments (code,
// constants, the program's resources) and gives the heap's free pages back:
// the page cache keeps them, and what runs afterwards maps again only the
// pages it touches, so they do not count in the process's peak when the
// large buffers fill. Does nothing under a debugger, whose breakpoints live
// in private copies of code pages.
void TrimStartupPages(TrimPoint point);

} // namespace win16
