// The program's clock: real milliseconds, or the deterministic virtual clock.
//
// Under the virtual clock time moves only when the program is idle (an empty
// PeekMessage or GetMessage calls ClockIdleStep), when GetMessage would block
// (ClockAdvanceTo the next event), and by a tiny step at every read, so that a
// busy-wait on the clock always ends.
#pragma once

#include <cstdint>

namespace win16 {

void ClockStart(); // at host start, after the settings are read
bool ClockIsVirtual();
uint32_t ClockMs();                      // GetTickCount's value (32-bit, wraps): real, since the
                                         // machine's boot; virtual, from START_MS
uint64_t ClockElapsedMs();               // milliseconds since the program started, no wrap
void ClockIdleStep();                    // virtual: add WIN16_FRAME_MS; real: nothing
void ClockAdvanceTo(uint64_t elapsedMs); // virtual: jump forward to that elapsed time

// WIN16_TIMEOUT in milliseconds of the program's clock (0: none). Reads and
// idle steps end the program themselves when it has run out.
uint64_t ClockTimeoutMs();
// Turns the timeout off, while the host ends the process for it.
void ClockClearTimeout();
// What runs when the timeout has run out: the host's ending of the process
// (set before ClockStart). It does not return; without one the process ends
// with status 124.
void ClockSetTimeoutAction(void (*action)());

// The host's steady clock in microseconds, for pacing and pauses of the
// layer itself; it knows nothing of the virtual clock.
int64_t HostSteadyMicroseconds();

} // namespace win16
