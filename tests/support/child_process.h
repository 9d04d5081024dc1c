// Running programs as separate processes with settings of their own (a host
// script among them), and collecting what they wrote.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct ChildResult {
    bool finished = false; // it exited; false when a signal ended it or it was killed
    int status = -1;       // exit status; 128 + the signal; -1 when killed after the timeout
    int signal = 0;        // the signal that ended it (not the timeout's kill); 0 otherwise
    std::string out, err;
};

// Whether the child sees the host settings (WIN16_*) of the test's own process.
enum class HostSettings { Inherited, Cleared };

struct Child {
    std::vector<std::string> argv;
    std::vector<std::string> env; // NAME=VALUE, set last
    std::string dir;              // its working folder, which also receives its output
    std::string output = "child"; // stdout goes to dir/<output>.out, stderr to .err
    HostSettings settings = HostSettings::Inherited;
    std::vector<std::string> unset; // further variables it does not see
    uid_t user = 0;                 // when not 0 it runs as this user (and group id)
    long fileSizeLimit = 0;         // when not 0 a write past this many bytes fails (EFBIG),
                                    // as on a full disk
};

pid_t StartChild(const Child& child);
// Waits for it at most `timeoutMs`, then kills it.
ChildResult WaitChild(pid_t pid, const Child& child, int timeoutMs);
ChildResult RunChild(const Child& child, int timeoutMs);

// The same for a child with the test's settings and its output as child.out
// and child.err in `dir`.
pid_t StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& dir);
ChildResult WaitChild(pid_t pid, const std::string& dir, int timeoutMs);
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::string& dir, int timeoutMs);

} // namespace testsupport
