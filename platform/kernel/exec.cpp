// StartProgram and WinExec: a double fork, so the program is adopted by init
// and never becomes our zombie, with a close-on-exec pipe through which the
// grandchild reports a failed exec.
#include "exec.h"

#include "drives.h"
#include "settings/settings.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Starts a DOS program as a detached host process. WinExec cuts its command line into program and
// arguments, settles the extension and calls StartProgram, which maps the path to a host file,
// checks it, prepares arguments and environment, and forks twice. Failure comes back by two ways:
// the middle process's exit status tells of a failed second fork, and the pipe carries the errno
// of a failed exec. The flag set by RefuseToStartPrograms is tested once, on entry.
extern char** environ;

namespace win16 {
namespace {

std::string& StartDirectory() {
    static std::string dir = [] {
        char cwd[PATH_MAX];
        return std::string(getcwd(cwd, sizeof cwd) ? cwd : "/");
    }();
    return dir;
}

// Records the host working directory before anything could change it.
[[maybe_unused]] const bool startDirectoryKnown = !StartDirectory().empty();

// Both variables are dropped from the copy before being added again, so the child never sees two
// entries of one name.
std::vector<std::string> ChildEnvironment() {
    const Settings& s = TheSettings();
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string v = *e;
        if (v.rfind("WIN16_SCRIPT=", 0) == 0 || v.rfind("WIN16_ROOT=", 0) == 0)
            continue;
        env.push_back(v);
    }
    if (!s.childScript.empty())
        env.push_back("WIN16_SCRIPT=" + s.childScript);
    // The root as this process resolved it, so a relative one means the same.
    env.push_back("WIN16_ROOT=" + s.root);
    return env;
}

// Quotes have no special meaning: /x "a b" gives three arguments, /x, "a and b".
std::vector<std::string> SplitArguments(const std::string& line) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Trailing blanks leave start at the end of the line, which must not yield an empty
        // argument.
        if (i > start)
            args.push_back(line.substr(start, i - start));
    }
    return args;
}

std::atomic<bool> refusing{false};

} // namespace

void RefuseToStartPrograms() {
    refusing.store(true);
}

StartResult StartProgram(const std::string& dosPath, const std::string& commandLine) {
    if (refusing.load())
        return StartResult::Ending;
    HostPath p;
    if (!ResolveDosPath(dosPath.c_str(), &p))
        return StartResult::PathNotFound;
    struct stat st;
    if (p.found == Lookup::Missing || stat(p.host.c_str(), &st) != 0)
        return p.parentFound ? StartResult::NotFound : StartResult::PathNotFound;
    // Directories usually pass the X_OK test too, so the file type is checked as well.
    if (!S_ISREG(st.st_mode) || access(p.host.c_str(), X_OK) != 0)
        return StartResult::NotAProgram;

    // Everything the children need is built before fork: after it only
    // async-signal-safe calls are made.
    std::vector<std::string> args{p.host};
    for (std::string& a : SplitArguments(commandLine))
        args.push_back(a);
    std::vector<std::string> env = ChildEnvironment();
    // These pointers lead into the strings of args and env, so neither vector may change from here
    // until execve.
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* dir = StartDirectory().c_str();

    int report[2];
    // A successful exec closes the write end by itself, so the parent reads end of file, not an
    // error.
    if (pipe2(report, O_CLOEXEC) != 0)
        return StartResult::NotAProgram;
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return StartResult::NotAProgram;
    }
    if (child == 0) {
        close(report[0]);
        // In a session of its own the program is out of reach of signals the terminal sends to
        // this process's group.
        setsid();
        pid_t grandchild = fork();
        if (grandchild != 0)
            _exit(grandchild < 0 ? 1 : 0);
        if (chdir(dir) != 0 && chdir("/") != 0)
            _exit(127);
        execve(argv[0], argv.data(), envp.data());
        // Saved first, because write may change errno.
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    // While the parent held its own write end open, the read below would never see end of file.
    close(report[1]);
    int status = 0;
    // The middle process exits right after its fork, so this wait is short and reaps it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t n;
    while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // A file the kernel cannot execute sends back its errno, so n is positive.
    if (n > 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return StartResult::NotAProgram;
    return StartResult::Started;
}

} // namespace win16

// For "  CALC /s", start is 2 and end is 6, giving program "CALC" and rest "/s". Success is 33,
// since Windows callers take values above 31 as success; failures return the StartResult number.
UINT WINAPI WinExec(LPCSTR commandLine, UINT) {
    if (!commandLine)
        return 2;
    std::string line = commandLine;
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return 2;
    size_t end = line.find_first_of(" \t", start);
    std::string program =
        line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string rest = end == std::string::npos ? "" : line.substr(end + 1);
    // Windows adds .EXE to a program named without an extension.
    std::string name = program.substr(program.find_last_of("\\/:") + 1);
    // Only the part after the last separator counts, so a dot in a folder name is no extension. A
    // file that exists without an extension keeps its name.
    win16::HostPath probe;
    if (name.find('.') == std::string::npos &&
        !(win16::ResolveDosPath(program.c_str(), &probe) && probe.found == win16::Lookup::Found))
        program += ".EXE";
    win16::StartResult r = win16::StartProgram(program, rest);
    return r == win16::StartResult::Started ? 33 : UINT(r);
}
