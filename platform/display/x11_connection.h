// Xlib ends the process when a connection to the X server breaks, from
// inside whatever call noticed it, without the program's exit routines. The
// back ends that speak X (x11, and sdl on X) hand their connections here:
// a watched connection's loss is reported (DisplayReportLost) and its calls
// return at once from then on, so the program can end in order.
#pragma once

#include <X11/Xlib.h>

namespace win16 {

// Watches `display` for the loss of its connection.
void X11WatchConnection(::Display* display);
// Takes over Xlib's handler before a library opens a connection of its own:
// the loss of a connection not (yet) watched ends the process at once with
// the display-lost status (DisplayExitLost).
void X11CatchConnectionLoss();

// Runs call(data) so that a watched connection's loss noticed inside it
// returns here at once (false), instead of going back into a library that
// does not expect a dead connection (SDL). Between here and Xlib nothing may
// own anything to free: the way back is a jump.
bool X11Guarded(void (*call)(void*), void* data);
template <class F> bool X11Guarded(F& call) {
    return X11Guarded([](void* f) { (*static_cast<F*>(f))(); }, &call);
}

} // namespace win16
