// Starting another program, for WinExec and for USER's SC_SCREENSAVE.
#pragma once

#include <string>

namespace win16 {

enum class StartResult : int {
    Started = 0,
    NotFound = 2, // no such file
    PathNotFound = 3,
    Ending = 8,       // this program is being ended by a signal
    NotAProgram = 11, // not executable on this host
};

// From a signal handler: the program is being ended, and a program it would
// start now would run unseen after it (async-signal-safe).
void RefuseToStartPrograms();

// Starts the program at `dosPath` with `commandLine` (split at blanks into
// its arguments) as a detached process that leaves no zombie. It runs in the
// host working directory this process started in, with this process's
// settings, except that WIN16_SCRIPT becomes this process's
// WIN16_CHILD_SCRIPT (or is removed).
StartResult StartProgram(const std::string& dosPath, const std::string& commandLine);

} // namespace win16
