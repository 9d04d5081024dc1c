// The program's clock in its two kinds.
//
// Real: a steady host clock read from ClockStart on, counted from the boot. Virtual: a counter in
// microseconds that only the idle steps, the jumps of a blocking GetMessage
// and a tiny step per read move, so a run depends on nothing but its inputs.
// Both kinds end the program when WIN16_TIMEOUT has run out.
#include "clock.h"

#include "settings/settings.h"

#include <chrono>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace win16 {
namespace {

// A read moves the virtual clock by 10 microseconds: a busy-wait of one
// second ends after 100000 reads, and short computations stay exact.
constexpr uint64_t kReadStepUs = 10;

struct ClockState {
    bool isVirtual = false;
    std::chrono::steady_clock::time_point started;
    uint64_t virtualUs = 0;
    uint32_t startMs = 0;
    uint64_t frameUs = 16000;
    uint64_t timeoutMs = 0; // 0: none
};

ClockState clock;
void (*timeoutAction)() = nullptr;

[[noreturn]] void TimeoutRanOut() {
    if (timeoutAction)
        timeoutAction();
    _exit(124);
}

// Windows counts its milliseconds from its own start, so a program that
// seeds from them gets a new seed each time; the machine's boot is ours.
uint32_t MsSinceBoot() {
    timespec t{};
    if (clock_gettime(CLOCK_BOOTTIME, &t) != 0 && clock_gettime(CLOCK_MONOTONIC, &t) != 0)
        return 0;
    return uint32_t(uint64_t(t.tv_sec) * 1000 + uint64_t(t.tv_nsec) / 1000000);
}

uint64_t ReadElapsedUs(bool step) {
    if (clock.isVirtual) {
        if (step)
            clock.virtualUs += kReadStepUs;
        return clock.virtualUs;
    }
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - clock.started)
                        .count());
}

uint64_t TimeoutMs() {
    return __atomic_load_n(&clock.timeoutMs, __ATOMIC_RELAXED);
}

void CheckTimeout(uint64_t elapsedUs) {
    uint64_t timeout = TimeoutMs();
    if (timeout && elapsedUs / 1000 >= timeout)
        TimeoutRanOut();
}

// Under the real clock a program may block where no clock read or idle step
// happens (a modal loop waiting for input); a watchdog ends it a little after
// its time, should the program's own check not have done so.
void StartWatchdog(uint64_t timeoutMs) {
    static bool started = false;
    if (started)
        return;
    started = true;
    std::thread([timeoutMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs + 250));
        if (ClockTimeoutMs()) // else the program's own check is ending it already
            TimeoutRanOut();
    }).detach();
}

} // namespace

void ClockStart() {
    const Settings& s = TheSettings();
    clock = ClockState{};
    clock.isVirtual = s.clock == ClockKind::Virtual;
    clock.started = std::chrono::steady_clock::now();
    clock.startMs = clock.isVirtual ? s.clockStartMs : MsSinceBoot();
    clock.frameUs = uint64_t(s.frameMs) * 1000;
    clock.timeoutMs = s.timeoutSeconds > 0 ? uint64_t(s.timeoutSeconds * 1000.0 + 0.5) : 0;
    if (s.timeoutSeconds > 0 && clock.timeoutMs == 0)
        clock.timeoutMs = 1;
    if (clock.timeoutMs && !clock.isVirtual)
        StartWatchdog(clock.timeoutMs);
}

bool ClockIsVirtual() {
    return clock.isVirtual;
}

uint64_t ClockElapsedMs() {
    uint64_t us = ReadElapsedUs(true);
    CheckTimeout(us);
    return us / 1000;
}

uint32_t ClockMs() {
    return uint32_t(clock.startMs + ClockElapsedMs());
}

void ClockIdleStep() {
    if (clock.isVirtual)
        clock.virtualUs += clock.frameUs;
    CheckTimeout(ReadElapsedUs(false));
}

void ClockAdvanceTo(uint64_t elapsedMs) {
    if (clock.isVirtual && elapsedMs * 1000 > clock.virtualUs)
        clock.virtualUs = elapsedMs * 1000;
    CheckTimeout(ReadElapsedUs(false));
}

uint64_t ClockTimeoutMs() {
    return TimeoutMs();
}

void ClockSetTimeoutAction(void (*action)()) {
    timeoutAction = action;
}

void ClockClearTimeout() {
    __atomic_store_n(&clock.timeoutMs, uint64_t(0), __ATOMIC_RELAXED);
}

int64_t HostSteadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace win16
