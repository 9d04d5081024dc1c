// Pacing: Win32's PeekMessage never waits, so a saver that animates in its
// idle time (poll, nothing there, every actor draws a step, poll again) would
// keep a core busy drawing far more steps than the screen shows. As the layer
// does on Linux, an empty poll that follows another empty one waits for input
// or until a display frame (1/60 s) has passed since the last one: one round
// of steps per frame. Only the saver is paced; the installer polls from its
// extraction work, which must not wait.
#include "idle.h"

#include <windows.h>

#include <mmsystem.h>

#undef PeekMessage

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

bool paced = false;
bool lastWasEmpty = false;
double lastEmpty = 0;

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
    const double now = NowMs();
    if (paced && lastWasEmpty && now - lastEmpty < kFrameMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(lastEmpty + kFrameMs - now) + 1,
                                  QS_ALLINPUT);
        lastEmpty = NowMs();
        if (PeekMessageA(msg, window, first, last, remove)) {
            lastWasEmpty = false;
            return TRUE;
        }
        return FALSE;
    }
    lastWasEmpty = true;
    lastEmpty = now;
    return FALSE;
}
