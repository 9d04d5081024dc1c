// The program's clock: time in seconds as a double, read from an exchangeable
// counter (a time source) that ticks at a known rate and wraps after a known
// largest count. Differences of clock values are corrected for the wrap, so
// tasks and actors can measure intervals across it.
#pragma once

#include <windows.h>

// One counter the clock can read; a static record per source.
struct TimeSource {
    WORD (*open)();  // called when the source is selected; 0 = ready to use
    void (*close)(); // called when the source is given up
    DWORD (*read)(); // the current count
    double ticksPerSecond;
    DWORD maxCount;        // after it the counter starts again at 0
    double secondsPerTick; // set on selection: 1 / ticksPerSecond
    double wrapSeconds;    // set on selection: (maxCount + 1) / ticksPerSecond
};

// Milliseconds since Windows started (TOOLHELP TimerCount).
extern TimeSource SystemTimerSource;
// The BIOS tick count at 0040:006C: 18.2065 ticks a second, back to 0 at midnight.
extern TimeSource BiosTickSource;

// The source in use; null after ClockCloseSource.
extern TimeSource* currentSource;
// Factor applied to every conversion from counts to seconds.
extern const double timeScale;

// Closes the current source and opens the given one; 0 when it is now in use.
// When its open fails the previous source is opened again and stays in use,
// and the open's result is returned.
WORD ClockSelectSource(TimeSource* source);
void ClockCloseSource();

// Seconds of the current source's count.
double ClockNow();
// Seconds elapsed since a ClockNow value, corrected for the counter's wrap.
double ClockSince(double t0);

double ClockResolution();
LONG ClockNowMs();
// Busy waits: they neither yield to other tasks nor handle messages.
void ClockDelay(double seconds);
void ClockDelayMs(WORD milliseconds);

// The single alarm: a second ClockSetAlarm replaces the first.
void ClockSetAlarm(double seconds);
double ClockAlarmLeft(); // negative once due
WORD ClockAlarmDue();

// An exact interval measurement inside a host critical section; measurements
// do not nest.
void ClockMeasureBegin();
void ClockMeasureEnd();
double ClockMeasured();
