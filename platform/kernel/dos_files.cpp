// The file calls of KERNEL and the C runtime on DOS paths: _lopen, _lcreat,
// reading, writing, seeking, file times, and new files under a name of their
// own beside a target.
#include "dos_files.h"

#include "dos_time.h"
#include "drives.h"
#include "folder_index.h"
#include "temp_files.h"

#include <win16/dos.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win16 {
namespace {

constexpr int kFirstHandle = 5;

std::vector<int>& Descriptors() {
    static std::vector<int> fds;
    return fds;
}

HFILE Register(int fd) {
    auto& fds = Descriptors();
    for (size_t i = 0; i < fds.size(); ++i)
        if (fds[i] < 0) {
            fds[i] = fd;
            return HFILE(i + kFirstHandle);
        }
    fds.push_back(fd);
    return HFILE(fds.size() - 1 + kFirstHandle);
}

} // namespace

HFILE DosOpen(const char* dosPath, int flags, unsigned mode, Temporary temporary) {
    HostPath p;
    if (!ResolveDosPath(dosPath, &p) || !p.parentFound)
        return HFILE_ERROR;
    if (temporary == Temporary::Yes)
        TempFileMade(p.host); // before it exists: a signal may come at any moment
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT))
        flags |= O_NOFOLLOW;
    // Opened without waiting, since a FIFO would block the open until a
    // writer comes; only a regular file is kept, and then waits as usual.
    int fd = open(p.host.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) {
        int error = errno;
        if (temporary == Temporary::Yes)
            TempFileGone(p.host);
        errno = error;
        return HFILE_ERROR;
    }
    struct stat st;
    if ((flags & O_CREAT) && p.found == Lookup::Missing)
        FolderEntryAdded(p.host);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return HFILE_ERROR; // a temporary file is always a new regular one
    }
    return Register(fd);
}

int DosFileDescriptor(HFILE file) {
    auto& fds = Descriptors();
    if (file < kFirstHandle || size_t(file - kFirstHandle) >= fds.size())
        return -1;
    return fds[size_t(file - kFirstHandle)];
}

} // namespace win16

using namespace win16;

HFILE WINAPI _lopen(LPCSTR path, int mode) {
    int access = (mode & 3) == OF_WRITE ? O_WRONLY : (mode & 3) == OF_READWRITE ? O_RDWR : O_RDONLY;
    return DosOpen(path, access, 0);
}

HFILE WINAPI _lcreat(LPCSTR path, int attributes) {
    unsigned mode = attributes & _A_RDONLY ? 0444 : 0666;
    return DosOpen(path, O_RDWR | O_CREAT | O_TRUNC, mode);
}

LONG WINAPI _hread(HFILE file, void* buffer, LONG count) {
    int fd = DosFileDescriptor(file);
    if (fd < 0 || count < 0 || (!buffer && count))
        return HFILE_ERROR;
    LONG done = 0;
    while (done < count) {
        ssize_t n = read(fd, static_cast<char*>(buffer) + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return HFILE_ERROR;
        if (n == 0)
            break;
        done += LONG(n);
    }
    return done;
}

LONG WINAPI _hwrite(HFILE file, const void* buffer, LONG count) {
    int fd = DosFileDescriptor(file);
    if (fd < 0 || count < 0 || (!buffer && count))
        return HFILE_ERROR;
    if (count == 0) {
        // Writing nothing cuts the file at the current position, as DOS does.
        off_t at = lseek(fd, 0, SEEK_CUR);
        return at >= 0 && ftruncate(fd, at) == 0 ? 0 : HFILE_ERROR;
    }
    LONG done = 0;
    while (done < count) {
        ssize_t n = write(fd, static_cast<const char*>(buffer) + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done ? done : HFILE_ERROR;
        done += LONG(n);
    }
    return done;
}

UINT WINAPI _lread(HFILE file, void* buffer, UINT count) {
    return UINT(_hread(file, buffer, LONG(count)));
}

UINT WINAPI _lwrite(HFILE file, const void* buffer, UINT count) {
    return UINT(_hwrite(file, buffer, LONG(count)));
}

LONG WINAPI _llseek(HFILE file, LONG offset, int origin) {
    int fd = DosFileDescriptor(file);
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (fd < 0 || whence < 0)
        return HFILE_ERROR;
    off_t at = lseek(fd, offset, whence);
    return at < 0 || at > 0x7FFFFFFF ? HFILE_ERROR : LONG(at);
}

HFILE WINAPI _lclose(HFILE file) {
    int fd = DosFileDescriptor(file);
    if (fd < 0)
        return HFILE_ERROR;
    Descriptors()[size_t(file - kFirstHandle)] = -1;
    return close(fd) == 0 ? 0 : HFILE_ERROR;
}

unsigned _dos_getftime(HFILE file, WORD* date, WORD* time) {
    int fd = DosFileDescriptor(file);
    struct stat st;
    if (fd < 0 || !date || !time || fstat(fd, &st) != 0)
        return 6; // invalid handle
    HostTimeToDos(st.st_mtime, date, time);
    return 0;
}

unsigned _dos_setftime(HFILE file, WORD date, WORD time) {
    int fd = DosFileDescriptor(file);
    if (fd < 0)
        return 6;
    tm local{};
    local.tm_year = (date >> 9) + 80;
    local.tm_mon = ((date >> 5) & 15) - 1;
    local.tm_mday = date & 31;
    local.tm_hour = time >> 11;
    local.tm_min = (time >> 5) & 63;
    local.tm_sec = (time & 31) * 2;
    local.tm_isdst = -1;
    time_t t = mktime(&local);
    if (t == time_t(-1))
        return 5;
    timespec times[2] = {{t, 0}, {t, 0}};
    return futimens(fd, times) == 0 ? 0 : 5;
}

HFILE Win16CreateTempFile(const char* besidePath, char* path, int size) {
    HostPath target;
    if (!path || size <= 0 || !ResolveDosPath(besidePath, &target) || !target.parentFound)
        return HFILE_ERROR;
    std::string dosDir = target.dos.substr(0, target.dos.find_last_of('\\'));
    if (dosDir.size() == 2)
        dosDir += "\\";
    RemoveStaleTempFilesBeside(target.host);
    static std::minstd_rand random(uint32_t(getpid()) ^ uint32_t(::time(nullptr)));
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "~W16%04X", unsigned(random() & 0xFFFF));
        std::string dos =
            dosDir + (dosDir.back() == '\\' ? "" : "\\") + name + TempOwnerMark() + ".TMP";
        if (int(dos.size()) >= size)
            return HFILE_ERROR;
        HFILE f = DosOpen(dos.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666, Temporary::Yes);
        if (f != HFILE_ERROR) {
            std::memcpy(path, dos.c_str(), dos.size() + 1);
            return f;
        }
        if (errno != EEXIST)
            return HFILE_ERROR;
    }
    return HFILE_ERROR;
}
