// Process plumbing of the installer tests.
#include "setup_run.h"

#include "child_process.h"
#include "png_pixels.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace setuptest {

namespace {

// Real seconds a run may take before it is killed: the virtual clock's own
// limit (WIN16_TIMEOUT) normally ends a stuck run long before.
constexpr int RUN_LIMIT_MS = 120000;

} // namespace

Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& root, const std::string& work, const RunOptions& options) {
    return FinishProgram(StartProgram(program, args, root, work, options), work);
}

// Both scripts are written even when their text is empty, and they replace those of an earlier
// run, so successive runs can share one `work` folder. The caller must later hand the pid to
// FinishProgram with the same `work`.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& root, const std::string& work, const RunOptions& options) {
    fs::create_directories(work);
    std::string script = work + "/program.script", childScript = work + "/child.script";
    WriteFile(script, options.script);
    WriteFile(childScript, options.childScript);

    testsupport::Child child;
    child.argv = {program};
    child.argv.insert(child.argv.end(), args.begin(), args.end());
    child.env = {"WIN16_ROOT=" + root,     "WIN16_DISPLAY=headless",
                 "WIN16_CLOCK=virtual",    "WIN16_TIMEOUT=60",
                 "WIN16_SCRIPT=" + script, "WIN16_CHILD_SCRIPT=" + childScript};
    // These follow the defaults, so a test can name a variable again, as one does with
    // WIN16_TIMEOUT=100000 after the 60 above.
    child.env.insert(child.env.end(), options.env.begin(), options.env.end());
    child.dir = work;
    child.output = "program";
    child.settings = testsupport::HostSettings::Cleared;
    child.fileSizeLimit = options.fileSizeLimit;
    return testsupport::StartChild(child);
}

// Only the pid passes between the two steps, so the folder and the output name set here must match
// those StartProgram used.
Outcome FinishProgram(pid_t pid, const std::string& work) {
    testsupport::Child child;
    child.dir = work;
    child.output = "program";
    testsupport::ChildResult r = testsupport::WaitChild(pid, child, RUN_LIMIT_MS);
    return Outcome{r.finished ? r.status : -1, r.signal, r.out, r.err};
}

bool WaitForPicture(const std::string& path, int ms) {
    // The file appears under its name while it is written: wait until it reads.
    testsupport::Picture picture;
    // Only the sleeps are counted, not the time spent reading: 30000 ms means up to 1500 attempts.
    // With `ms` at 0 nothing is tried and the result is false.
    for (int waited = 0; waited < ms; waited += 20) {
        if (testsupport::ReadPng(path, &picture))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

namespace {

// Tests each instance file by trying to take its lock. A missing folder sets `ec` and yields no
// entries, which counts as nothing running.
bool SomeProgramRuns(const std::string& root) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root + "/.win16/instances", ec)) {
        int fd = open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        // LOCK_NB makes flock fail at once instead of waiting for the holder. If it succeeds, the
        // close below gives the lock up again.
        bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
        close(fd);
        if (locked)
            return true;
    }
    return false;
}

} // namespace

// A program that has not yet taken its lock goes unseen, so a test that expects a saver waits for
// its picture first.
bool WaitUntilNoProgramRuns(const std::string& root, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (!SomeProgramRuns(root))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool SamePicture(const std::string& a, const std::string& b) {
    testsupport::Picture pa, pb;
    // The sizes are compared as well because a 2x8 and a 4x4 picture in one colour have equal
    // pixel data.
    return testsupport::ReadPng(a, &pa) && testsupport::ReadPng(b, &pb) && pa.width == pb.width &&
           pa.height == pb.height && pa.rgb == pb.rgb;
}

} // namespace setuptest
