// fork, the child's settings and output files, exec; and a wait with a limit.
#include "child_process.h"

#include "files.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

void ClearHostSettings() {
    std::vector<std::string> names;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (name.rfind("WIN16_", 0) == 0 || name == "XSCREENSAVER_WINDOW")
            names.push_back(name);
    }
    for (const std::string& name : names)
        unsetenv(name.c_str());
}

std::string OutputFile(const Child& child, const char* suffix) {
    return child.dir + "/" + child.output + suffix;
}

Child Plain(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir) {
    Child child;
    child.argv = argv;
    child.env = env;
    child.dir = dir;
    return child;
}

} // namespace

pid_t StartChild(const Child& child) {
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (chdir(child.dir.c_str()) != 0)
        _exit(126);
    if (child.settings == HostSettings::Cleared)
        ClearHostSettings();
    for (const std::string& name : child.unset)
        unsetenv(name.c_str());
    for (const std::string& e : child.env)
        putenv(strdup(e.c_str()));
    int out = open(OutputFile(child, ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(OutputFile(child, ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    if (child.user && (setgid(child.user) != 0 || setuid(child.user) != 0))
        _exit(125);
    if (child.fileSizeLimit > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {rlim_t(child.fileSizeLimit), rlim_t(child.fileSizeLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> args;
    for (const std::string& a : child.argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

ChildResult WaitChild(pid_t pid, const Child& child, int timeoutMs) {
    ChildResult r;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    bool killed = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    r.finished = !killed && WIFEXITED(status);
    if (!killed) {
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    r.out = ReadFile(OutputFile(child, ".out"));
    r.err = ReadFile(OutputFile(child, ".err"));
    return r;
}

ChildResult RunChild(const Child& child, int timeoutMs) {
    return WaitChild(StartChild(child), child, timeoutMs);
}

pid_t StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& dir) {
    return StartChild(Plain(argv, env, dir));
}

ChildResult WaitChild(pid_t pid, const std::string& dir, int timeoutMs) {
    return WaitChild(pid, Plain({}, {}, dir), timeoutMs);
}

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::string& dir, int timeoutMs) {
    return RunChild(Plain(argv, env, dir), timeoutMs);
}

} // namespace testsupport
