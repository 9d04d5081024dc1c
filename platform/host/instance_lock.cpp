// One lock file per running instance, named after module, user and process;
// a guard lock makes registering and looking at the others one step, so two
// instances started at once still see each other.
//
// Each instance registers twice: under WIN16_ROOT/.win16/instances, where
// tools look for the programs running on a root, and in the user's runtime
// folder, in a folder named after the root's identity, which holds also where
// the root cannot be written (read-only, or .win16 taken by something else).
// A folder a root, because every root ever used leaves its guard file there:
// a start reads only its own root's files, however many roots came before.
#include "instance_lock.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win16 {
namespace {

struct Registration {
    int fd = -1;
    std::string path;
};

Registration inRoot, inRuntime;

bool MakeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// A folder only this user can change: no link, ours, not writable by others.
bool PrivateFolder(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 022) == 0;
}

// $XDG_RUNTIME_DIR/win16, else a folder of this user's in the temporary folder.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && PrivateFolder(runtime)) {
        std::string folder = std::string(runtime) + "/win16";
        if (MakeFolder(folder) && PrivateFolder(folder))
            return folder;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder =
        std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/win16-" + std::to_string(getuid());
    if (MakeFolder(folder) && PrivateFolder(folder))
        return folder;
    return "";
}

// The root's identity: its folder (device and inode) under its canonical
// name, so that any name of it gives the same lock, and a new folder that
// happens to get the inode of a removed one does not.
std::string RootKey(const std::string& root) {
    char buffer[PATH_MAX];
    std::string name = realpath(root.c_str(), buffer) ? buffer : root;
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ull;
    struct stat st;
    unsigned long long device = 0, inode = 0;
    if (stat(name.c_str(), &st) == 0) {
        device = st.st_dev;
        inode = st.st_ino;
    }
    char text[80];
    std::snprintf(text, sizeof text, "root-%llx-%llx-%016llx", device, inode,
                  (unsigned long long)hash);
    return text;
}

// Registers in `folder`; true in *previous when another instance holds its
// lock there. false when the folder cannot be used.
bool Register(const std::string& folder, const std::string& prefix, Registration* own,
              bool* previous) {
    int guard = open((folder + "/" + prefix + "guard").c_str(),
                     O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (guard < 0)
        return false;
    flock(guard, LOCK_EX);
    own->path = folder + "/" + prefix + std::to_string(getpid()) + ".lock";
    own->fd = open(own->path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (own->fd >= 0)
        flock(own->fd, LOCK_EX);
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < 5 ||
                name.compare(name.size() - 5, 5, ".lock") != 0 || folder + "/" + name == own->path)
                continue;
            std::string path = folder + "/" + name;
            int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0)
                continue;
            if (flock(fd, LOCK_EX | LOCK_NB) == 0)
                unlink(path.c_str()); // left behind by an instance that ended without cleaning up
            else
                *previous = true;
            close(fd);
        }
        closedir(dir);
    }
    flock(guard, LOCK_UN);
    close(guard);
    return own->fd >= 0;
}

void Unregister(Registration* own) {
    if (own->fd < 0)
        return;
    unlink(own->path.c_str());
    close(own->fd);
    own->fd = -1;
}

} // namespace

bool InstanceLockAcquire(const std::string& root, const std::string& module, bool* previous) {
    *previous = false;
    std::string user = std::to_string(getuid());
    // Always the root's folder first: two instances take the guards in one order.
    std::string folder = root + "/.win16";
    bool rootOk = MakeFolder(root) && MakeFolder(folder) && MakeFolder(folder + "/instances") &&
                  Register(folder + "/instances", module + "." + user + ".", &inRoot, previous);
    std::string runtime = RuntimeFolder();
    std::string rootFolder = runtime + "/instances/" + RootKey(root);
    bool runtimeOk = !runtime.empty() && MakeFolder(runtime + "/instances") &&
                     MakeFolder(rootFolder) &&
                     Register(rootFolder, module + "." + user + ".", &inRuntime, previous);
    return rootOk || runtimeOk;
}

void InstanceLockRelease() {
    Unregister(&inRoot);
    Unregister(&inRuntime);
}

} // namespace win16
