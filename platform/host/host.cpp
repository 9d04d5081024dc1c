// What main() does for a program: host options and settings, the layer's
// start-up, the program's start-up routines, WinMain, the exit routines and
// the shut-down, in the order the programs rely on.
#include "host.h"

#include "back_ends.h"
#include "display/display_loss.h"
#include "gdi/gdi_startup.h"
#include "instance_lock.h"
#include "kernel/clock.h"
#include "kernel/exec.h"
#include "kernel/kernel_startup.h"
#include "kernel/module.h"
#include "kernel/temp_files.h"
#include "settings/settings.h"
#include "user/user_startup.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

int __argc = 0;
char** __argv = nullptr;

namespace win16 {

// SIGTERM and SIGINT: USER's message loop polls this (see Termination). A
// second signal ends the process at once, and so do three seconds without
// the program ending (status 128 + the signal).
Termination HostTermination();

namespace {

std::vector<WIN16ROUTINE>& LibraryStartups() {
    static std::vector<WIN16ROUTINE> routines;
    return routines;
}

std::vector<void (*)()>& FlushHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

int startupFailureStatus = 2;
std::atomic<int> signalCount{0};
std::atomic<int64_t> signalAtMs{0};

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<int> firstSignal{0};

// A program whose message loop never looks at the request still ends: three
// seconds after the first signal the process goes, as the default action would.
// Either way the temporary files of a write in progress go first.
void OnAlarm(int) {
    RemoveTempFilesNow();
    if (DisplayIsLost()) {
        InstanceLockRelease();
        _exit(kDisplayLostStatus);
    }
    _exit(128 + firstSignal.load());
}

void RequestTermination() {
    signalAtMs = SteadyMs();
    std::signal(SIGALRM, OnAlarm);
    alarm(3);
}

void OnSignal(int sig) {
    if (signalCount.fetch_add(1) > 0) {
        RemoveTempFilesNow();
        _exit(128 + sig);
    }
    // Closing the windows may answer a box as OK, and what follows that
    // (starting the saver) is not what a signal asks for.
    RefuseToStartPrograms();
    firstSignal = sig;
    RequestTermination();
}

// The display died: the program is ended as by a signal, unless one came first
// (its own ending goes on), and the exit status says why.
void OnDisplayLost(const char* display) {
    std::fprintf(stderr, "win16: the display '%s' was lost; ending the program\n",
                 display ? display : "");
    if (signalCount.fetch_add(1) == 0)
        RequestTermination();
}

void ExitOnDisplayLoss() {
    std::fflush(nullptr);
    RemoveTempFilesNow();
    InstanceLockRelease();
    _exit(kDisplayLostStatus);
}

// The arguments that reach the program: XScreenSaver's window options stay
// with the host. Gives false for a window id that does not parse.
bool TakeHostOptions(int argc, char** argv, std::vector<std::string>* args, unsigned long* window,
                     bool* root, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-root" || a == "--root") {
            *root = true;
        } else if (a == "-window-id" || a == "--window-id") {
            if (i + 1 >= argc || !ParseWindowId(argv[i + 1], window)) {
                *error = a + ": invalid value '" + (i + 1 < argc ? argv[i + 1] : "") +
                         "' (expected a window id)";
                return false;
            }
            ++i;
        } else {
            args->push_back(a);
        }
    }
    return true;
}

void RunTable(const WIN16ROUTINE* table, HINSTANCE instance) {
    for (const WIN16ROUTINE* r = table; r && *r; ++r)
        (*r)(instance);
}

bool StartLayer(const Settings& settings) {
    ClockSetTimeoutAction(HostExitOnTimeout);
    DisplaySetLossHooks(DisplayLossHooks{OnDisplayLost, ExitOnDisplayLoss});
    ClockStart();
    if (!KernelStartup(settings))
        return false;
    // The display names its window after the program.
    std::string name = ProgramModule()->name;
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    MutableSettings().programName = name;
    if (!GdiStartup(settings))
        return false;
    HostAddFlushHook(UserFinishRecording);
    UserHostHooks hooks;
    hooks.openDisplay = OpenDisplayBackEnd;
    hooks.termination = HostTermination;
    if (!UserStartup(settings, hooks, &startupFailureStatus)) {
        GdiShutdown();
        return false;
    }
    return true;
}

void StopLayer() {
    UserShutdown();
    GdiShutdown();
    KernelShutdown();
}

} // namespace

bool HostStartForTests() {
    std::string error;
    if (!LoadSettings(&MutableSettings(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return StartLayer(TheSettings());
}

void HostStopForTests() {
    StopLayer();
}

int HostMain(int argc, char** argv, const WIN16PROGRAM& program, WinMainProc winMain,
             const ProgramTexts& texts) {
    std::vector<std::string> args;
    unsigned long window = 0;
    bool root = false;
    std::string error;
    Settings& settings = MutableSettings();
    std::string name = ProgramNameOf(argc > 0 ? argv[0] : nullptr);
    if (!TakeHostOptions(argc, argv, &args, &window, &root, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    switch (FindHelpRequest(args, &error)) {
    case HelpRequest::Help:
        PrintUsage(stdout, name, texts);
        return 0;
    case HelpRequest::Version:
        PrintVersion(name, texts);
        return 0;
    case HelpRequest::UsageError:
        std::fprintf(stderr, "%s: %s\n\n", name.c_str(), error.c_str());
        PrintUsage(stderr, name, texts);
        return 2;
    case HelpRequest::None:
        break;
    }
    if (!LoadSettings(&settings, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (window) {
        settings.x11Window = window;
        if (settings.display == DisplayKind::Auto)
            settings.display = DisplayKind::X11;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    if (!StartLayer(settings)) {
        KernelShutdown();
        return startupFailureStatus;
    }
    Module* module = ProgramModule();
    HINSTANCE instance = module->instance;
    bool previous = false;
    if (!InstanceLockAcquire(settings.root, module->name, &previous)) {
        // Without a lock a second instance could not be told: none is started.
        std::fprintf(stderr,
                     "win16: no instance lock can be made, neither in %s/.win16 nor in the "
                     "runtime folder ($XDG_RUNTIME_DIR or $TMPDIR): not started\n",
                     settings.root.c_str());
        StopLayer();
        return 2;
    }
    // Another instance's handle is not ours to give; any non-zero value says it runs.
    // A screen-saver daemon runs one process per monitor, each in an X window
    // of its own, and starts the next cycle's before the last has ended: a
    // program drawing into a given window is no second start.
    HINSTANCE previousInstance = previous && !settings.x11Window ? instance : nullptr;

    std::vector<std::string> argvText{module->dosPath};
    std::string commandLine;
    for (const std::string& a : args) {
        argvText.push_back(a);
        commandLine += (commandLine.empty() ? "" : " ") + a;
    }
    std::vector<char*> argvPointers;
    for (std::string& a : argvText)
        argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    __argc = int(argvText.size());
    __argv = argvPointers.data();

    for (WIN16ROUTINE r : LibraryStartups())
        r(instance);
    RunTable(program.startupOrdinary, instance);
    RunTable(program.startupSystem, instance);
    int status = winMain(instance, previousInstance, commandLine.data(), SW_SHOWNORMAL);
    RunTable(program.exitSystem, instance);
    RunTable(program.exitOrdinary, instance);
    StopLayer();
    InstanceLockRelease();
    __argc = 0;
    __argv = nullptr;
    return DisplayIsLost() ? kDisplayLostStatus : status & 0xFF;
}

void HostExitOnTimeout() {
    // The program's thread and the clock's watchdog may both get here; only
    // the first runs the hooks and prints.
    static std::atomic<bool> exiting{false};
    if (exiting.exchange(true))
        _exit(124);
    ClockClearTimeout(); // the hooks may read the clock
    for (void (*hook)() : FlushHooks())
        hook();
    std::fprintf(stderr, "win16: WIN16_TIMEOUT ran out after %g seconds of the program's clock\n",
                 TheSettings().timeoutSeconds);
    std::fflush(nullptr);
    RemoveTempFilesNow();
    InstanceLockRelease();
    _exit(124);
}

void HostAddFlushHook(void (*hook)()) {
    FlushHooks().push_back(hook);
}

Termination HostTermination() {
    if (signalCount.load() == 0)
        return Termination::None;
    return SteadyMs() - signalAtMs.load() >= 1000 ? Termination::Overdue : Termination::Requested;
}

HINSTANCE HostInstance() {
    Module* m = ProgramModule();
    return m ? m->instance : nullptr;
}

} // namespace win16

void Win16RegisterLibraryStartup(WIN16ROUTINE routine) {
    if (routine)
        win16::LibraryStartups().push_back(routine);
}
