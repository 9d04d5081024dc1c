// The host: what main() does for a program, and the same start-up for tests
// that call the API in-process.
#pragma once

#include "usage.h"

#include <win16/program.h>

namespace win16 {

// Reads the settings, starts the layer, runs the program's routines and
// WinMain, shuts down; returns the process exit status. The help options are
// answered from `texts` without starting anything.
using WinMainProc = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);
int HostMain(int argc, char** argv, const WIN16PROGRAM& program, WinMainProc winMain,
             const ProgramTexts& texts = {});

// For in-process tests: reads the settings from the environment and starts
// the layer without a program. false (with a message on stderr) on failure.
bool HostStartForTests();
void HostStopForTests();

// WIN16_TIMEOUT: the clock checks it at every read and idle step and, once the
// program's clock has passed it, calls HostExitOnTimeout, which runs the
// registered flush hooks, prints one line and exits with status 124.
[[noreturn]] void HostExitOnTimeout();
// Hooks that must run when the host ends the process early (a recording
// that has to be finished); called in registration order.
void HostAddFlushHook(void (*hook)());

// The program's instance (in tests: the test binary's).
HINSTANCE HostInstance();

} // namespace win16
