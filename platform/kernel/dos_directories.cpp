// Current drive and directories, directory creation and removal, deleting,
// renaming and the attributes of files, on DOS paths; and the Windows and
// system directories.
#include "codepage.h"
#include "drives.h"
#include "folder_index.h"
#include "temp_files.h"

#include <win16/dos.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace win16;

namespace {

// DOS error codes of the calls that return them.
enum : unsigned {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kAccessDenied = 5,
    kNotSameDevice = 17,
};

bool Existing(const char* path, HostPath* p) {
    return ResolveDosPath(path, p) && p->found == Lookup::Found;
}

// Copies `text` into a caller's buffer of `size` bytes: the length copied, or
// the size needed (with the zero) when it does not fit.
UINT CopyOut(const std::string& text, LPSTR buffer, UINT size) {
    if (!buffer || size <= text.size())
        return UINT(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return UINT(text.size());
}

} // namespace

int _getdrive(void) {
    return CurrentDrive();
}

int _chdrive(int drive) {
    return SetCurrentDrive(drive) ? 0 : -1;
}

char* _getdcwd(int drive, char* buffer, int size) {
    if (drive == 0)
        drive = CurrentDrive();
    if (!DriveExists(drive))
        return nullptr;
    std::string text = std::string(1, char('A' + drive - 1)) + ":" + CurrentDirectory(drive);
    if (!buffer) {
        // As the C runtime does: a null buffer is allocated, at least size bytes.
        size_t n = size > int(text.size()) ? size_t(size) : text.size() + 1;
        buffer = static_cast<char*>(std::malloc(n));
        if (!buffer)
            return nullptr;
        size = int(n);
    }
    if (size <= int(text.size()))
        return nullptr;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

char* _getcwd(char* buffer, int size) {
    return _getdcwd(0, buffer, size);
}

int _chdir(const char* path) {
    HostPath p;
    struct stat st;
    if (!Existing(path, &p) || stat(p.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return -1;
    SetCurrentDirectory(p.drive, p.dos.substr(2));
    return 0;
}

int _mkdir(const char* path) {
    HostPath p;
    if (!ResolveDosPath(path, &p) || p.found == Lookup::Found || !p.parentFound)
        return -1;
    if (mkdir(p.host.c_str(), 0777) != 0)
        return -1;
    FolderEntryAdded(p.host);
    return 0;
}

int _rmdir(const char* path) {
    HostPath p;
    if (!Existing(path, &p) || p.dos.size() <= 3)
        return -1;
    // The current directory of a drive cannot be removed, as in DOS.
    if (EqualNoCase1252(p.dos.substr(2), CurrentDirectory(p.drive)))
        return -1;
    if (rmdir(p.host.c_str()) != 0)
        return -1;
    FolderEntryRemoved(p.host);
    return 0;
}

int _unlink(const char* path) {
    HostPath p;
    struct stat st;
    if (!Existing(path, &p) || lstat(p.host.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return -1;
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
        return -1; // read-only files are not deleted, as in DOS
    if (unlink(p.host.c_str()) != 0)
        return -1;
    FolderEntryRemoved(p.host);
    TempFileGone(p.host);
    return 0;
}

int _dos_rename(const char* from, const char* to) {
    HostPath a, b;
    if (!Existing(from, &a))
        return int(kFileNotFound);
    if (!ResolveDosPath(to, &b) || !b.parentFound)
        return int(kPathNotFound);
    if (a.drive != b.drive)
        return int(kNotSameDevice);
    if (b.found == Lookup::Found && !(a.host == b.host))
        return int(kAccessDenied);
    // link + unlink would refuse directories; renameat2 with NOREPLACE
    // replaces nothing even when a file appears meanwhile.
    if (renameat2(AT_FDCWD, a.host.c_str(), AT_FDCWD, b.host.c_str(), RENAME_NOREPLACE) != 0 &&
        !(a.host == b.host))
        return int(errno == EEXIST ? kAccessDenied : kPathNotFound);
    if (!(a.host == b.host)) {
        TempFileGone(a.host);
        FolderEntryRemoved(a.host);
        FolderEntryAdded(b.host);
    }
    return 0;
}

int Win16ReplaceFile(const char* from, const char* to) {
    HostPath a, b;
    if (!Existing(from, &a) || !ResolveDosPath(to, &b) || !b.parentFound || a.drive != b.drive)
        return -1;
    struct stat st;
    if (b.found == Lookup::Found && lstat(b.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return -1;
    if (rename(a.host.c_str(), b.host.c_str()) != 0)
        return -1;
    if (a.host != b.host) {
        TempFileGone(a.host);
        FolderEntryRemoved(a.host);
        FolderEntryAdded(b.host);
    }
    return 0;
}

unsigned _dos_getfileattr(const char* path, unsigned* attributes) {
    HostPath p;
    struct stat st;
    if (!Existing(path, &p) || stat(p.host.c_str(), &st) != 0)
        return kFileNotFound;
    unsigned a = 0;
    if (S_ISDIR(st.st_mode))
        a |= _A_SUBDIR;
    else
        a |= _A_ARCH;
    if (!(st.st_mode & S_IWUSR))
        a |= _A_RDONLY;
    std::string name = p.host.substr(p.host.find_last_of('/') + 1);
    if (!name.empty() && name[0] == '.')
        a |= _A_HIDDEN;
    if (attributes)
        *attributes = a;
    return 0;
}

unsigned _dos_setfileattr(const char* path, unsigned attributes) {
    HostPath p;
    struct stat st;
    if (!Existing(path, &p) || stat(p.host.c_str(), &st) != 0)
        return kFileNotFound;
    // Only read-only has a counterpart in the host's permission bits.
    mode_t mode = st.st_mode & 07777;
    if (attributes & _A_RDONLY)
        mode &= mode_t(~0222);
    else
        mode |= S_IWUSR;
    return chmod(p.host.c_str(), mode) == 0 ? 0u : unsigned(kAccessDenied);
}

int Win16SetFileMode(const char* path, unsigned mode) {
    HostPath p;
    if (!Existing(path, &p))
        return -1;
    // Set-user-id, set-group-id and sticky bits from an archive are never applied.
    return chmod(p.host.c_str(), mode_t(mode & 0777)) == 0 ? 0 : -1;
}

BOOL Win16HostPath(const char* dosPath, char* hostPath, int size) {
    HostPath p;
    if (!hostPath || size <= 0 || !ResolveDosPath(dosPath, &p) || int(p.host.size()) >= size)
        return FALSE;
    std::memcpy(hostPath, p.host.c_str(), p.host.size() + 1);
    return TRUE;
}

UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size) {
    return CopyOut("C:\\WINDOWS", buffer, size);
}

UINT WINAPI GetSystemDirectory(LPSTR buffer, UINT size) {
    return CopyOut("C:\\WINDOWS\\SYSTEM", buffer, size);
}
