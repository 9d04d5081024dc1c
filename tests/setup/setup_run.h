// Running the installer and its probe as real processes on the host, each in
// a temporary WIN16_ROOT, headless, on the virtual clock and driven by host
// scripts; and reading what they left: files, screenshots, output.
#pragma once

#include "files.h"
#include "temp_folder.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace setuptest {

struct Outcome {
    int status = -1; // exit status; -1 when it had to be killed or a signal ended it
    int signal = 0;  // the signal that ended it
    std::string out, err;
};

struct RunOptions {
    std::string script;           // host script of the program itself
    std::string childScript;      // host script of the program it starts
    std::vector<std::string> env; // NAME=VALUE, added last
    long fileSizeLimit = 0;       // bytes a file may grow to (a full disk, as the program sees it)
};

using testsupport::ReadFile;
using testsupport::WriteFile;

// Runs `program args...` with WIN16_ROOT=`root`, in the host folder `work`
// (screenshots named relative to it land there), and waits for it.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& root, const std::string& work, const RunOptions& options);
// The same in two steps, for a test that acts on the process while it runs.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& root, const std::string& work, const RunOptions& options);
Outcome FinishProgram(pid_t pid, const std::string& work);

// Waits until the PNG file `path` can be read, at most `ms` milliseconds of
// real time (a program that runs on its own writes it).
bool WaitForPicture(const std::string& path, int ms);
// Waits until no program runs any more on `root` (each holds a lock under
// root/.win16/instances while it runs), at most `ms` milliseconds of real
// time; false when one still runs. Programs started by another run on
// their own, so a test waits for them before it removes their root.
bool WaitUntilNoProgramRuns(const std::string& root, int ms);
// The pixels of two PNG files are the same (and both could be read).
bool SamePicture(const std::string& a, const std::string& b);

} // namespace setuptest
