// Short intervals of the host's steady clock, timed cheaply.
#pragma once

#include "clock.h"

#include <cstdint>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace win16 {

// A steady clock reading costs about three readings of the processor's
// time-stamp counter; so where that counter runs at a constant rate,
// intervals are timed with it once its rate has been taken from the steady
// clock over the first tenth of a second of intervals, and with the steady
// clock until then (and where it does not).
class IntervalTimer {
  public:
    struct Mark {
        int64_t micros;
        uint64_t ticks;
    };

    Mark Start() { return Mark{microsPerTick > 0 ? 0 : HostSteadyMicroseconds(), Ticks()}; }

    int64_t Elapsed(const Mark& start) {
        uint64_t ticks = Ticks();
        if (microsPerTick > 0) {
            // A counter that went back (another core's) counts nothing.
            return ticks > start.ticks ? int64_t(double(ticks - start.ticks) * microsPerTick) : 0;
        }
        int64_t now = HostSteadyMicroseconds();
        Calibrate(now, ticks);
        return now - start.micros;
    }

  private:
    static constexpr int64_t kCalibrationMicros = 100000;

    static bool CounterIsSteady() {
#if defined(__x86_64__) || defined(__i386__)
        unsigned a, b, c, d;
        // The invariant counter: the same rate in every power state.
        return __get_cpuid(0x80000007, &a, &b, &c, &d) && (d & (1u << 8));
#else
        return false;
#endif
    }

    static uint64_t Ticks() {
#if defined(__x86_64__) || defined(__i386__)
        return __rdtsc();
#else
        return 0;
#endif
    }

    void Calibrate(int64_t now, uint64_t ticks) {
        if (firstMicros < 0) {
            if (!CounterIsSteady()) {
                firstMicros = INT64_MAX; // never: the steady clock it stays
                return;
            }
            firstMicros = now;
            firstTicks = ticks;
            return;
        }
        if (now - firstMicros >= kCalibrationMicros && ticks > firstTicks)
            microsPerTick = double(now - firstMicros) / double(ticks - firstTicks);
    }

    double microsPerTick = 0;
    int64_t firstMicros = -1;
    uint64_t firstTicks = 0;
};

} // namespace win16
