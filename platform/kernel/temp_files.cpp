// The list of this process's temporary files. Changes to it block signals
// and take a lock, so that a signal handler (on this thread or another) or
// the timeout's thread never reads it half changed.
#include "temp_files.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>
#include <unordered_set>

namespace win16 {
namespace {

std::unordered_set<std::string>& Live() {
    static std::unordered_set<std::string> live;
    return live;
}

std::atomic<bool> busy{false};

// Holds the list for a change: signals blocked, then the lock.
class Change {
  public:
    Change() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous);
        while (busy.exchange(true))
            sched_yield();
    }
    ~Change() {
        busy = false;
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

  private:
    sigset_t previous;
};

// The owner's process id in one of the layer's temporary names, or 0.
pid_t OwnerOf(const std::string& name) {
    size_t digits = 0, end = 0;
    if (name.rfind("~W16", 0) == 0 && name.size() > 13 && name[8] == '-' &&
        name.compare(name.size() - 4, 4, ".TMP") == 0) {
        digits = 9;
        end = name.size() - 4;
    } else if (name.size() > 8 && name[0] == '.' &&
               name.compare(name.size() - 7, 7, ".w16tmp") == 0) {
        end = name.size() - 7;
        digits = name.find_last_of('.', end - 1);
        if (digits == std::string::npos || digits == 0)
            return 0;
        ++digits;
    } else {
        return 0;
    }
    if (digits >= end)
        return 0;
    long pid = 0;
    for (size_t i = digits; i < end; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 0x3FFFFFFF)
            return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid_t(pid);
}

} // namespace

std::string TempOwnerMark() {
    return "-" + std::to_string(getpid());
}

void TempFileMade(const std::string& hostPath) {
    Change change;
    Live().insert(hostPath);
}

void TempFileGone(const std::string& hostPath) {
    if (Live().empty())
        return;
    Change change;
    Live().erase(hostPath);
}

void RemoveTempFilesNow() {
    // A change in progress on another thread ends within moments; on this
    // thread none can be, since changes block signals.
    for (int spins = 0; busy.exchange(true); ++spins)
        if (spins > 100000)
            return;
    for (const std::string& path : Live())
        unlink(path.c_str());
    Live().clear();
    busy = false;
}

void RemoveStaleTempFiles(const std::string& hostFolder) {
    // Never through a link: a folder that is one is left alone.
    int fd = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            close(fd);
        return;
    }
    while (dirent* e = readdir(dir)) {
        pid_t owner = OwnerOf(e->d_name);
        if (owner > 0 && owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH)
            unlinkat(fd, e->d_name, 0);
    }
    closedir(dir);
}

void RemoveStaleTempFilesBeside(const std::string& hostPath) {
    static std::unordered_set<std::string> swept;
    size_t slash = hostPath.find_last_of('/');
    std::string folder = slash == 0 ? "/" : hostPath.substr(0, slash);
    if (slash != std::string::npos && swept.insert(folder).second)
        RemoveStaleTempFiles(folder);
}

} // namespace win16
