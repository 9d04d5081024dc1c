// The whole saver, run in-process the way the program runs it (its start-up
// routines, RunSaver's message loop, its exit routines), on a 1024 x 768
// screen.
//
// BM_HeadlessSaver: headless, under the virtual clock (16 emulated ms a
// frame): 120 emulated seconds a run, as fast as the machine goes. Reported:
// emulated seconds and smiley steps per real second, and the heap
// allocations a frame in the steady state (the second half of the run),
// counted by the malloc below.
//
// BM_RealTimeSaver: the real clock on a real display (run it under Xvfb,
// DISPLAY set): 20 seconds a run. Reported: processor time as a share of one
// core, frames (turns of the idle loop) and smiley steps per second.
//
// Without DISPLAY the binary runs headless under the virtual clock and the
// real-time benchmark is skipped; with DISPLAY the other way round.
#include "bench_host.h"
#include "host/host.h"
#include "kernel/clock_seconds.h"
#include "kernel/task_kernel.h"
#include "scene/smiley_actor.h"
#include "shell/blanking_window.h"
#include "shell/program_routines.h"
#include "shell/shell_values.h"

#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

// Every heap allocation of the process goes through malloc, operator new
// included; counted here in front of the C library's own. (Not in a
// sanitizer build, whose runtime has its own allocator.)
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}
namespace {
std::atomic<unsigned long> allocations{0};
}
extern "C" void* malloc(size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
#define WIN16_COUNTS_ALLOCATIONS 1
#else
namespace {
unsigned long allocations = 0;
}
#endif

namespace {

bool realTime = false;
double runSeconds = 0;
long idleTurns = 0;

using bench::CpuSeconds;
using bench::WallSeconds;

// A task that ends the run after `runSeconds` on the saver's clock, as a key
// press would, and counts the idle loop's turns on its way (it gets one per
// turn while it waits: the main task yields once per empty poll).
unsigned long halfAllocations = 0, endAllocations = 0;
long halfTurns = 0;

void Stopper(void*) {
    double start = ClockNow();
    bool half = false;
    // One clock read a turn: each read moves the virtual clock on a little.
    for (double t = ClockSince(start); t < runSeconds; t = ClockSince(start)) {
        if (!half && t >= runSeconds / 2) {
            half = true;
            halfAllocations = allocations;
            halfTurns = idleTurns;
        }
        ++idleTurns;
        TaskYield();
    }
    // Counted up to here: what the close then frees and makes is not a frame's.
    endAllocations = allocations;
    PostMessage(mainWindow, WM_CLOSE, 0, 0);
}

struct Run {
    double wall, cpu, emulated;
    std::uint32_t steps;
    long turns;
    double allocationsPerFrame; // in the second half
};

Run RunOnce(double seconds) {
    runSeconds = seconds;
    idleTurns = 0;
    std::uint32_t steps0 = SmileyActor::steps;
    double wall0 = WallSeconds(), cpu0 = CpuSeconds(), clock0 = ClockNow();
    TaskCreate(Stopper, nullptr, 0);
    RunSaver();
    unsigned long allocated = endAllocations - halfAllocations;
    return Run{WallSeconds() - wall0,
               CpuSeconds() - cpu0,
               ClockNow() - clock0,
               SmileyActor::steps - steps0,
               idleTurns,
               double(allocated) / double(std::max(idleTurns - halfTurns, 1L))};
}

void BM_HeadlessSaver(benchmark::State& state) {
    if (realTime) {
        state.SkipWithError("a display is set: the headless run is measured without DISPLAY");
        return;
    }
    for (auto _ : state) {
        Run r = RunOnce(120.0);
        state.SetIterationTime(r.wall);
        state.counters["emulated_s_per_s"] = r.emulated / r.wall;
        state.counters["steps_per_s"] = double(r.steps) / r.wall;
        state.counters["steps_per_frame"] = double(r.steps) / double(r.turns);
#ifdef WIN16_COUNTS_ALLOCATIONS
        state.counters["allocations_per_frame"] = r.allocationsPerFrame;
#endif
    }
}

void BM_RealTimeSaver(benchmark::State& state) {
    if (!realTime) {
        state.SkipWithError("no DISPLAY: run it under Xvfb to measure the real-time saver");
        return;
    }
    for (auto _ : state) {
        Run r = RunOnce(20.0);
        state.SetIterationTime(r.wall);
        state.counters["cpu_percent"] = 100.0 * r.cpu / r.wall;
        state.counters["frames_per_s"] = double(r.turns) / r.wall;
        state.counters["steps_per_s"] = double(r.steps) / r.wall;
    }
}

BENCHMARK(BM_HeadlessSaver)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealTimeSaver)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    realTime = std::getenv("DISPLAY") != nullptr;
    setenv("WIN16_SCREEN", "1024x768", 1);
    setenv("WIN16_DISPLAY", realTime ? "sdl" : "headless", 1);
    setenv("WIN16_CLOCK", realTime ? "real" : "virtual", 1);
    bench::BenchHost host;
    if (!host.Start("win16-bench"))
        return 2;
    HINSTANCE instance = win16::HostInstance();
    RunRoutines(saverStartupOrdinary, instance);
    RunRoutines(saverStartupSystem, instance);
    benchmark::RunSpecifiedBenchmarks();
    RunRoutines(saverExitSystem, instance);
    RunRoutines(saverExitOrdinary, instance);
    host.Stop();
    return 0;
}
