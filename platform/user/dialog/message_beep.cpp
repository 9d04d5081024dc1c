// MessageBeep: a short tone through the display back end, where it has a
// speaker (the SDL window's; headless and X runs stay quiet). The tone plays
// while the program goes on.
#include <windows.h>

#include "user/session.h"

namespace {

// Errors sound lower than the other notices.
int FrequencyOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return 440;
    case MB_ICONEXCLAMATION:
        return 660;
    case MB_ICONQUESTION:
        return 990;
    default:
        return 880;
    }
}

} // namespace

void WINAPI MessageBeep(UINT type) {
    win16::UserSession& s = win16::TheSession();
    if (s.display)
        s.display->Beep(FrequencyOf(type), 150);
}
