// Xlib reports protocol errors through a process-wide handler whose default
// ends the process. The X11 display counts them instead: a window that the
// screen-saver daemon destroys while we draw into it is no reason to die
// before the exit routines have run.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace win16 {

// Installs the counting handler (once; later calls do nothing).
void X11CountErrors();
// Errors seen since the process started.
uint64_t X11ErrorCount();
// The error code of the last error (BadWindow, BadAccess, ...), 0 before any.
int X11LastErrorCode();

} // namespace win16
