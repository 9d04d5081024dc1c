// INT 2Fh as Windows 3.10 in enhanced mode answers it, with a count of the
// calls per function so that tests can see what a program asked for.
#include "settings/settings.h"

#include <windows.h>

#include <map>
#include <sched.h>

namespace {

std::map<WORD, DWORD>& Counts() {
    static std::map<WORD, DWORD> counts;
    return counts;
}

bool IsCdrom(WORD drive) {
    const std::string& letters = win16::TheSettings().cdromDrives;
    return drive < 26 && letters.find(char('A' + drive)) != std::string::npos;
}

} // namespace

void Win16Int2F(WIN16REGS* r) {
    if (!r)
        return;
    Counts()[r->ax]++;
    switch (r->ax) {
    case 0x160A: // identify Windows: version 3.10, enhanced mode
        r->ax = 0;
        r->bx = 0x030A;
        r->cx = 3;
        break;
    case 0x1600: // enhanced mode installation check: AL major, AH minor
        r->ax = 0x0A03;
        break;
    case 0x1680: // release the time slice
        sched_yield();
        r->ax = 0;
        break;
    case 0x1681: // begin and end of a critical section: nothing to switch away from here
    case 0x1682:
        break;
    case 0x4680: // real and standard mode check: not those modes, AX stays non-zero
    case 0x4B02: // no DOS task switcher: AX stays non-zero
        break;
    case 0x150B: // CD-ROM drive check (CX = drive, A: = 0)
        r->bx = 0xADAD;
        r->ax = IsCdrom(r->cx) ? 0x5AD8 : 0;
        break;
    default:
        break;
    }
}

DWORD Win16Int2FCount(WORD ax) {
    auto it = Counts().find(ax);
    return it == Counts().end() ? 0 : it->second;
}
