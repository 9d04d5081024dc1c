// Process plumbing of the installer tests.
#include "setup_run.h"

#include "png_pixels.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace setuptest {

namespace {

// Real seconds a run may take before it is killed: the virtual clock's own
// limit (WIN16_TIMEOUT) normally ends a stuck run long before.
constexpr int RUN_LIMIT_MS = 120000;

} // namespace

TempDir::TempDir() {
    char pattern[] = "/tmp/tarvelin-setup-XXXXXX";
    if (mkdtemp(pattern))
        path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path.empty())
        fs::remove_all(path, ec);
}

Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& root, const std::string& work, const RunOptions& options) {
    return FinishProgram(StartProgram(program, args, root, work, options), work);
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& root, const std::string& work, const RunOptions& options) {
    fs::create_directories(work);
    std::string script = work + "/program.script", childScript = work + "/child.script";
    WriteFile(script, options.script);
    WriteFile(childScript, options.childScript);
    std::string outFile = work + "/program.out", errFile = work + "/program.err";

    pid_t pid = fork();
    if (pid == 0) {
        for (const char* v :
             {"WIN16_DISPLAY", "WIN16_SCREEN", "WIN16_WINDOWED", "WIN16_CLOCK", "WIN16_FRAME_MS",
              "WIN16_SCRIPT", "WIN16_TIMEOUT", "WIN16_CHILD_SCRIPT", "WIN16_TRANSPARENT",
              "WIN16_CDROM", "XSCREENSAVER_WINDOW"})
            unsetenv(v);
        setenv("WIN16_ROOT", root.c_str(), 1);
        setenv("WIN16_DISPLAY", "headless", 1);
        setenv("WIN16_CLOCK", "virtual", 1);
        setenv("WIN16_TIMEOUT", "60", 1);
        setenv("WIN16_SCRIPT", script.c_str(), 1);
        setenv("WIN16_CHILD_SCRIPT", childScript.c_str(), 1);
        for (const std::string& e : options.env) {
            std::size_t eq = e.find('=');
            setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        if (chdir(work.c_str()) != 0)
            _exit(126);
        if (options.fileSizeLimit > 0) {
            // A write past the limit then fails with EFBIG, as on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {rlim_t(options.fileSizeLimit), rlim_t(options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

Outcome FinishProgram(pid_t pid, const std::string& work) {
    std::string outFile = work + "/program.out", errFile = work + "/program.err";
    Outcome r;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(RUN_LIMIT_MS);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    r.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = status != -1 && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    r.out = ReadFile(outFile);
    r.err = ReadFile(errFile);
    return r;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

bool WaitForPicture(const std::string& path, int ms) {
    // The file appears under its name while it is written: wait until it reads.
    usertest::Picture picture;
    for (int waited = 0; waited < ms; waited += 20) {
        if (usertest::ReadPng(path, &picture))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

namespace {

bool SomeProgramRuns(const std::string& root) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root + "/.win16/instances", ec)) {
        int fd = open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
        close(fd);
        if (locked)
            return true;
    }
    return false;
}

} // namespace

bool WaitUntilNoProgramRuns(const std::string& root, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (!SomeProgramRuns(root))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool SamePicture(const std::string& a, const std::string& b) {
    usertest::Picture pa, pb;
    return usertest::ReadPng(a, &pa) && usertest::ReadPng(b, &pb) && pa.width == pb.width &&
           pa.height == pb.height && pa.rgb == pb.rgb;
}

} // namespace setuptest
