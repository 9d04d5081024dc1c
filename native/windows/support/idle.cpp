// Pacing: Win32's PeekMessage never waits, so a saver that animates in its
// idle time (poll, nothing there, every actor draws a step, poll again) would
// keep a core busy drawing far more steps than the screen shows. As the layer
// does on Linux, an empty poll that follows another empty one waits for input
// or until a display frame (1/60 s) has passed since the last one: one round
// of steps per frame. Where a round costs much (under Wine every paint is a
// dozen calls into the window server), the frame is stretched, once a
// second, so that the saver takes no more than a small share of one core;
// the motion follows the clock, so it only gets coarser, never slower.
// Only the saver is paced; the installer polls from its extraction work,
// which must not wait.
#include "idle.h"

#include <windows.h>

#include <mmsystem.h>

#undef PeekMessage

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kLongestFrameMs = 100.0;
constexpr double kShareOfCore = 0.035;
constexpr double kAdjustEveryMs = 1000.0;

bool paced = false;
bool lastWasEmpty = false;
double lastEmpty = 0;
double frameMs = kFrameMs;
double windowStart = -1;
double windowCpuMs = 0;

double NowMs() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double ProcessCpuMs() {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
        return 0;
    auto ms = [](const FILETIME& t) {
        return double(ULONGLONG(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// Once a second: the frame that keeps the share of the last second's rounds
// at the target, between a display frame and a tenth of a second.
void Adjust(double now) {
    const double cpu = ProcessCpuMs();
    if (windowStart < 0 || now - windowStart < kAdjustEveryMs) {
        if (windowStart < 0) {
            windowStart = now;
            windowCpuMs = cpu;
        }
        return;
    }
    const double share = (cpu - windowCpuMs) / (now - windowStart);
    double wanted = frameMs * share / kShareOfCore;
    // Shorten gently, so one cheap second does not undo the measurement.
    if (wanted < frameMs * 0.8)
        wanted = frameMs * 0.8;
    frameMs = wanted < kFrameMs ? kFrameMs : wanted > kLongestFrameMs ? kLongestFrameMs : wanted;
    windowStart = now;
    windowCpuMs = cpu;
}

} // namespace

void IdlePacing(bool on) {
    // Waits to the millisecond, not the default 15.6 ms.
    if (on && !paced)
        timeBeginPeriod(1);
    paced = on;
}

BOOL WINAPI Win16PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
    if (PeekMessageA(msg, window, first, last, remove)) {
        lastWasEmpty = false;
        return TRUE;
    }
    double now = NowMs();
    if (paced && lastWasEmpty) {
        Adjust(now);
        if (now - lastEmpty < frameMs) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(lastEmpty + frameMs - now) + 1,
                                      QS_ALLINPUT);
            lastEmpty = NowMs();
            if (PeekMessageA(msg, window, first, last, remove)) {
                lastWasEmpty = false;
                return TRUE;
            }
            return FALSE;
        }
    }
    lastWasEmpty = true;
    lastEmpty = now;
    return FALSE;
}
