// The clocks as programs read them (GetCurrentTime, TOOLHELP's TimerCount,
// the BIOS tick count) and the version the layer reports.
#include "clock.h"

#include "settings/settings.h"

#include <toolhelp.h>
#include <windows.h>

#include <ctime>

using namespace win16;

DWORD WINAPI GetCurrentTime(void) {
    return ClockMs();
}
DWORD WINAPI GetTickCount(void) {
    return ClockMs();
}

BOOL WINAPI TimerCount(TIMERINFO* info) {
    if (!info || info->dwSize != sizeof(TIMERINFO))
        return FALSE;
    info->dwmsSinceStart = ClockMs();
    info->dwmsThisVM = info->dwmsSinceStart;
    return TRUE;
}

// 1193180 / 65536 ticks a second; 0x1800B0 ticks make a day. The real clock
// counts from the host's local midnight, the virtual one from its start time.
DWORD Win16BiosTickCount(void) {
    constexpr uint64_t kMsPerDay = 86400000;
    uint64_t ms;
    if (ClockIsVirtual()) {
        ms = (uint64_t(TheSettings().clockStartMs) + ClockElapsedMs()) % kMsPerDay;
    } else {
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        time_t seconds = now.tv_sec;
        tm local;
        localtime_r(&seconds, &local);
        ms = (uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 +
              uint64_t(local.tm_sec)) *
                 1000 +
             uint64_t(now.tv_nsec / 1000000);
        ClockElapsedMs(); // keeps the timeout check of every clock read
    }
    DWORD ticks = DWORD(ms * 1193180 / 65536 / 1000);
    return ticks >= 0x1800B0 ? ticks - 0x1800B0 : ticks;
}

// Windows 3.10 (low word 0x0A03: major 3 in the low byte) on DOS 5.0.
DWORD WINAPI GetVersion(void) {
    return 0x05000A03;
}
DWORD WINAPI GetWinFlags(void) {
    return WF_PMODE | WF_CPU386 | WF_ENHANCED | WF_80x87;
}
