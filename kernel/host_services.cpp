// The INT 2Fh services of Windows that the clock and the start-up use. Each
// call loads a fresh register set, so no value of an earlier call leaks into
// the next one.
#include "kernel/host_services.h"

WORD hostVersion = 0;
WORD hostMode = 0;
SHORT criticalDepth = 0;

namespace {

constexpr WORD kIdentifyWindows = 0x160A;
constexpr WORD kEnhancedModeCheck = 0x1600;
constexpr WORD kRealStandardCheck = 0x4680;
constexpr WORD kTaskSwitcherCheck = 0x4B02;
constexpr WORD kReleaseSlice = 0x1680;
constexpr WORD kBeginCritical = 0x1681;
constexpr WORD kEndCritical = 0x1682;

HostInterrupt interrupt = Win16Int2F;

WIN16REGS Call(WORD ax) {
    WIN16REGS regs = {};
    regs.ax = ax;
    interrupt(&regs);
    return regs;
}

} // namespace

HostInterrupt HostUseInterrupt(HostInterrupt replacement) {
    HostInterrupt previous = interrupt;
    interrupt = replacement ? replacement : Win16Int2F;
    return previous;
}

void HostDetect() {
    WIN16REGS regs = Call(kIdentifyWindows);
    if (regs.ax == 0) {
        hostVersion = regs.bx;
        hostMode = regs.cx;
        return;
    }
    regs = Call(kEnhancedModeCheck);
    if ((regs.ax & 0x7F) != 0) {
        hostVersion = 0x0300;
        hostMode = 3;
        return;
    }
    regs = Call(kRealStandardCheck);
    if (regs.ax != 0) {
        hostVersion = 0;
        hostMode = 0;
        return;
    }
    // Call() leaves BX and ES:DI at 0, as the task switcher check asks.
    regs = Call(kTaskSwitcherCheck);
    hostVersion = regs.ax != 0 ? 0x0300 : 0;
    hostMode = 0;
}

void HostEnterCritical() {
    if (criticalDepth++ == 0)
        Call(kBeginCritical);
}

void HostLeaveCritical() {
    if (--criticalDepth == 0)
        Call(kEndCritical);
}

void HostReleaseSlice() {
    Call(kReleaseSlice);
}

void HostReleaseSlices(WORD count) {
    for (WORD i = 0; i < count; ++i)
        HostReleaseSlice();
}

void HostIdle() {
    if (criticalDepth > 0)
        Call(kEndCritical);
    HostReleaseSlices(2);
    if (criticalDepth > 0)
        Call(kBeginCritical);
}

void HostIdleOutsideCritical() {
    if (criticalDepth <= 0)
        HostReleaseSlices(2);
}
