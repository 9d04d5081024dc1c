// The two counters the clock can read: the system timer of TOOLHELP and the
// BIOS tick count, both provided by the Windows layer.
#include "kernel/clock_seconds.h"

#include <toolhelp.h>

namespace {

WORD OpenAlways() {
    return 0;
}
void CloseNothing() {
}

DWORD ReadSystemTimer() {
    TIMERINFO info = {};
    info.dwSize = sizeof(TIMERINFO);
    TimerCount(&info);
    return info.dwmsSinceStart;
}

DWORD ReadBiosTicks() {
    return Win16BiosTickCount();
}

// The PC timer runs at 1193180 / 65536 Hz; the BIOS count goes back to 0
// after 0x1800B0 ticks, at midnight.
constexpr double kBiosTicksPerSecond = 18.2065;
constexpr DWORD kBiosMaxCount = 0x1800B0 - 1;

} // namespace

TimeSource SystemTimerSource = {OpenAlways, CloseNothing, ReadSystemTimer, 1000.0,
                                0xFFFFFFFF, 0.001,        4294967.296};

// Usable before any selection, since the clock starts with it.
TimeSource BiosTickSource = {OpenAlways,
                             CloseNothing,
                             ReadBiosTicks,
                             kBiosTicksPerSecond,
                             kBiosMaxCount,
                             1.0 / kBiosTicksPerSecond,
                             (double(kBiosMaxCount) + 1.0) / kBiosTicksPerSecond};
