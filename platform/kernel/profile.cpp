// The profile functions on files: reading, and writing so that nothing is
// lost. A write takes an flock on the file, re-reads it under the lock,
// writes the edited text to a temporary file beside it and renames that over
// the file, so a crash leaves the old or the new file and two writers each
// see the other's change. A writer that waited on a file that was replaced
// meanwhile sees a different inode and starts again on the new one.
#include "drives.h"
#include "folder_index.h"
#include "profile_text.h"
#include "temp_files.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace win16;

namespace {

// A file name without a path is in the Windows directory.
bool ProfileHostPath(LPCSTR file, std::string* host) {
    if (!file || !*file)
        return false;
    std::string dos = file;
    if (dos.find_first_of("\\/:") == std::string::npos)
        dos = "C:\\WINDOWS\\" + dos;
    HostPath p;
    if (!ResolveDosPath(dos.c_str(), &p) || !p.parentFound)
        return false;
    *host = p.host;
    return true;
}

bool ReadAll(int fd, std::string* bytes) {
    bytes->clear();
    char buffer[65536];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes->append(buffer, size_t(n));
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

ProfileText ReadProfile(LPCSTR file) {
    std::string host, bytes;
    if (ProfileHostPath(file, &host)) {
        int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st;
            if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd, &bytes))
                bytes.clear();
            close(fd);
        }
    }
    return ProfileText(std::move(bytes));
}

enum class Create : bool { No = false, Yes = true };

// Applies `edit` to the file under its lock and replaces the file when the
// text changed.
bool EditProfile(LPCSTR file, Create create, const std::function<bool(ProfileText*)>& edit) {
    std::string host;
    if (!ProfileHostPath(file, &host))
        return false;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd =
            open(host.c_str(),
                 O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create == Create::Yes ? O_CREAT : 0), 0666);
        if (fd < 0)
            return create == Create::No && errno == ENOENT; // nothing to delete
        struct stat held, now;
        if (flock(fd, LOCK_EX) != 0 || fstat(fd, &held) != 0) {
            close(fd);
            return false;
        }
        if (stat(host.c_str(), &now) != 0 || now.st_ino != held.st_ino ||
            now.st_dev != held.st_dev) {
            close(fd); // replaced while we waited: lock the new file
            continue;
        }
        std::string bytes;
        bool ok = S_ISREG(held.st_mode) && ReadAll(fd, &bytes);
        ProfileText text(std::move(bytes));
        if (ok && edit(&text)) {
            size_t slash = host.find_last_of('/');
            std::string temp = host.substr(0, slash + 1) + "." + host.substr(slash + 1) + "." +
                               TempOwnerMark().substr(1) + ".w16tmp";
            RemoveStaleTempFilesBeside(host);
            TempFileMade(temp); // listed first: a signal may come at any moment
            int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                           held.st_mode & 0777);
            ok = out >= 0;
            if (ok) {
                ok = fchmod(out, held.st_mode & 0777) == 0 && WriteAll(out, text.Bytes()) &&
                     fsync(out) == 0;
                ok = close(out) == 0 && ok;
                ok = ok && rename(temp.c_str(), host.c_str()) == 0;
                if (!ok)
                    unlink(temp.c_str());
            }
            TempFileGone(temp);
        }
        close(fd);
        FolderEntryAdded(host); // made now, or replaced: the folder's index takes its times
        return ok;
    }
    return false;
}

// Section, key and value must stay on their line: a line break or the
// characters that end a heading or a key would change other entries.
bool SafeForLine(LPCSTR section, LPCSTR key, LPCSTR value) {
    auto clean = [](LPCSTR s, const char* forbidden) { return !s || !std::strpbrk(s, forbidden); };
    if (key) {
        const char* k = key + std::strspn(key, " \t");
        if (!*k || *k == '[' || *k == ';')
            return false;
    }
    return clean(section, "\r\n]") && clean(key, "\r\n=") && clean(value, "\r\n");
}

// A zero-separated list ending in two zeros, cut as Windows cuts it: the
// result is size - 2 when the list did not fit.
int CopyList(const std::vector<std::string>& names, LPSTR buffer, int size) {
    std::string list;
    for (const std::string& n : names)
        list += n + '\0';
    if (size < 2) {
        if (size == 1)
            buffer[0] = 0;
        return 0;
    }
    if (list.size() + 1 <= size_t(size)) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = 0;
        if (list.empty() && size > 1)
            buffer[1] = 0;
        return int(list.size());
    }
    std::memcpy(buffer, list.data(), size_t(size - 2));
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    return size - 2;
}

int CopyValue(const std::string& value, LPSTR buffer, int size) {
    size_t n = value.size() < size_t(size - 1) ? value.size() : size_t(size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = 0;
    return int(n);
}

// The leading decimal number of a value, in 16 bits; the default when the
// key is missing or empty.
UINT ToInt(const ProfileText& text, LPCSTR section, LPCSTR key, int defaultValue) {
    std::string value;
    if (!section || !key || !text.Get(section, key, &value) || value.empty())
        return UINT(defaultValue);
    size_t i = 0;
    bool negative = false;
    if (value[0] == '-' || value[0] == '+') {
        negative = value[0] == '-';
        ++i;
    }
    uint32_t n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        n = n * 10 + uint32_t(value[i] - '0');
    return UINT(negative ? 0u - n : n);
}

constexpr const char* kWinIni = "WIN.INI";

} // namespace

int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                   int size, LPCSTR file) {
    if (!buffer || size <= 0)
        return 0;
    ProfileText text = ReadProfile(file);
    if (!section)
        return CopyList(text.SectionNames(), buffer, size);
    if (!key)
        return CopyList(text.KeyNames(section), buffer, size);
    std::string value;
    if (!text.Get(section, key, &value))
        value = defaultValue ? defaultValue : "";
    return CopyValue(value, buffer, size);
}

UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
    return ToInt(ReadProfile(file), section, key, defaultValue);
}

BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!section)
        return key || value ? FALSE : TRUE; // all null: flush a cache we do not keep
    if (!SafeForLine(section, key, value))
        return FALSE;
    if (!key)
        return EditProfile(file, Create::No,
                           [&](ProfileText* t) { return t->DeleteSection(section); });
    if (!value)
        return EditProfile(file, Create::No,
                           [&](ProfileText* t) { return t->DeleteKey(section, key); });
    return EditProfile(file, Create::Yes,
                       [&](ProfileText* t) { return t->Set(section, key, value); });
}

int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, kWinIni);
}

UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}

BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, kWinIni);
}
