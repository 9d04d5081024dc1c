// Conversions from the current time source's counts to seconds, the wrap
// correction of differences, the alarm and the interval measurement.
#include "kernel/clock_seconds.h"

#include "kernel/host_services.h"

#include <cmath>
#include <cstdint>

TimeSource* currentSource = &BiosTickSource;
const double timeScale = 1.0;

namespace {

double alarmStart = 0.0;
double alarmDuration = 0.0;
DWORD measureStart = 0;
DWORD measureEnd = 0;
double lastMeasured = 0.0;

// Once the source is closed there is no counter: time stands at 0 rather than
// reading through a missing source.
DWORD ReadCount() {
    return currentSource ? currentSource->read() : 0;
}

double CountToSeconds(DWORD count) {
    if (!currentSource)
        return 0.0;
    return double(count) * timeScale / currentSource->ticksPerSecond;
}

} // namespace

WORD ClockSelectSource(TimeSource* source) {
    TimeSource* previous = currentSource;
    ClockCloseSource();
    source->secondsPerTick = 1.0 / source->ticksPerSecond;
    source->wrapSeconds = (double(source->maxCount) + 1.0) / source->ticksPerSecond;
    WORD result = source->open();
    if (result != 0) {
        currentSource = previous;
        if (previous)
            previous->open();
        return result;
    }
    currentSource = source;
    return 0;
}

void ClockCloseSource() {
    if (currentSource)
        currentSource->close();
    currentSource = nullptr;
}

double ClockNow() {
    return CountToSeconds(ReadCount());
}

double ClockSince(double t0) {
    double d = ClockNow() - t0;
    if (!currentSource)
        return d;
    // A source without a usable wrap period would never leave the loop.
    double wrap = currentSource->wrapSeconds * timeScale;
    if (!(wrap > 0.0))
        return d;
    while (d < -currentSource->secondsPerTick)
        d += wrap;
    return d;
}

double ClockResolution() {
    return currentSource ? currentSource->secondsPerTick * timeScale : 0.0;
}

LONG ClockNowMs() {
    double ms = std::trunc(ClockNow() * 1000.0);
    if (!std::isfinite(ms))
        return 0;
    // Beyond 32 bits the count wraps as the 32-bit value it is stored in.
    return LONG(DWORD(int64_t(std::fmod(ms, 4294967296.0))));
}

void ClockDelay(double seconds) {
    double start = ClockNow();
    while (ClockSince(start) < seconds) {
    }
}

void ClockDelayMs(WORD milliseconds) {
    ClockDelay(milliseconds / 1000.0);
}

void ClockSetAlarm(double seconds) {
    alarmDuration = seconds;
    alarmStart = ClockNow();
}

double ClockAlarmLeft() {
    return alarmDuration - ClockSince(alarmStart);
}

WORD ClockAlarmDue() {
    return ClockSince(alarmStart) >= alarmDuration ? 1 : 0;
}

void ClockMeasureBegin() {
    HostReleaseSlice();
    HostEnterCritical();
    measureStart = ReadCount();
}

void ClockMeasureEnd() {
    measureEnd = ReadCount();
    HostLeaveCritical();
    HostReleaseSlice();
}

double ClockMeasured() {
    lastMeasured = CountToSeconds(DWORD(measureEnd - measureStart));
    return lastMeasured;
}
