// Drive folders, current directories and the DOS-to-host path walk.
#include "drives.h"

#include "codepage.h"
#include "folder_index.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win16 {
namespace {

struct DriveState {
    std::string root;
    int current = kDriveC;
    std::string dirs[27]; // per drive, "" meaning the root
};

DriveState state;

std::string Canonical(const std::string& path) {
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer))
        return "";
    return buffer;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether `path` is `folder` or lies inside it (both canonical).
bool Inside(const std::string& path, const std::string& folder) {
    if (folder == "/")
        return true;
    return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

bool WriteNewFile(const std::string& path, std::string_view text) {
    // O_EXCL: a link in the file's place is never followed, not even a dangling one.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST;
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return ok;
}

bool MakeFolders(const std::string& path) {
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return IsDirectory(path);
}

// The entry of `folder` that a DOS component names: the exact UTF-8 name
// first, else the first entry whose name matches without regard to case;
// `st` gets what lstat says of it.
bool FindEntry(const std::string& folder, const std::string& dosName, std::string* hostName,
               struct stat* st) {
    std::string exact = DosNameToHost(dosName);
    if (lstat((folder + "/" + exact).c_str(), st) == 0) {
        *hostName = exact;
        return true;
    }
    return FindNameNoCase(folder, dosName, hostName) &&
           lstat((folder + "/" + *hostName).c_str(), st) == 0;
}

// Splits a DOS path into drive and normalised components; false when it is
// malformed or climbs above its root.
bool SplitDosPath(const char* text, int* drive, std::vector<std::string>* parts) {
    if (!text || !*text)
        return false;
    std::string_view p(text);
    *drive = state.current;
    if (p.size() >= 2 && p[1] == ':') {
        uint8_t letter = Upper1252(uint8_t(p[0]));
        if (letter < 'A' || letter > 'Z')
            return false;
        *drive = letter - 'A' + 1;
        p.remove_prefix(2);
    }
    bool rooted = !p.empty() && (p[0] == '\\' || p[0] == '/');
    if (rooted && p.size() >= 2 && (p[1] == '\\' || p[1] == '/'))
        return false; // a network path names no drive of ours
    std::string full = rooted ? std::string(p) : state.dirs[*drive] + "\\" + std::string(p);
    parts->clear();
    size_t start = 0;
    while (start <= full.size()) {
        size_t end = full.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = full.size();
        std::string part = full.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (parts->empty())
                return false;
            parts->pop_back();
            continue;
        }
        // DOS ignores trailing dots and blanks of a name ("README." is README).
        while (part.size() > 1 && (part.back() == '.' || part.back() == ' '))
            part.pop_back();
        if (part == "." || part == "..")
            return false;
        for (char c : part)
            if (uint8_t(c) < 0x20 || c == '*' || c == '?' || c == ':' || c == '<' || c == '>' ||
                c == '|' || c == '"')
                return false;
        parts->push_back(part);
    }
    return true;
}

} // namespace

std::string HostNameToDos(const std::string& hostName) {
    return Utf8ToCp1252(hostName);
}
std::string DosNameToHost(const std::string& dosName) {
    return Cp1252ToUtf8(dosName);
}

bool DriveExists(int drive) {
    return !DriveFolder(drive).empty();
}

std::string DriveFolder(int drive) {
    if (drive == kDriveZ)
        return "/";
    if (drive < 1 || drive > 25 || state.root.empty())
        return "";
    std::string folder = state.root + "/drive_" + char('a' + drive - 1);
    // The root is canonical, so a drive folder that is no link is too.
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0)
        return ""; // no entry at all, so no link to a folder either
    if (S_ISDIR(st.st_mode))
        return folder;
    return S_ISLNK(st.st_mode) && IsDirectory(folder) ? Canonical(folder) : "";
}

int CurrentDrive() {
    return state.current;
}

bool SetCurrentDrive(int drive) {
    if (!DriveExists(drive))
        return false;
    state.current = drive;
    return true;
}

std::string CurrentDirectory(int drive) {
    if (drive == 0)
        drive = state.current;
    if (drive < 1 || drive > 26)
        return "\\";
    return state.dirs[drive].empty() ? "\\" : state.dirs[drive];
}

void SetCurrentDirectory(int drive, const std::string& dir) {
    if (drive >= 1 && drive <= 26)
        state.dirs[drive] = dir == "\\" ? "" : dir;
}

bool ResolveDosPath(const char* dosPath, HostPath* out) {
    int drive = 0;
    std::vector<std::string> parts;
    if (!SplitDosPath(dosPath, &drive, &parts))
        return false;
    std::string folder = DriveFolder(drive); // empty for a drive that does not exist
    if (folder.empty())
        return false;
    std::string host = folder == "/" ? "" : folder;
    std::string dos = std::string(1, char('A' + drive - 1)) + ":";
    bool found = true;
    out->parentFound = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        std::string name;
        struct stat st;
        if (found && FindEntry(host.empty() ? "/" : host, parts[i], &name, &st)) {
            std::string next = host + "/" + name;
            if (S_ISLNK(st.st_mode)) {
                std::string target = Canonical(next);
                if (target.empty() || !Inside(target, folder))
                    return false;
                if (!last)
                    next = target;
            }
            host = next;
            dos += "\\" + UpperCase1252(HostNameToDos(name));
        } else {
            if (!last)
                out->parentFound = false;
            found = false;
            host += "/" + DosNameToHost(parts[i]);
            dos += "\\" + UpperCase1252(parts[i]);
        }
    }
    if (parts.empty()) {
        host = folder;
        dos += "\\";
    }
    out->host = host;
    out->dos = dos;
    out->drive = drive;
    out->found = found ? Lookup::Found : Lookup::Missing;
    return true;
}

bool HostToDosPath(const std::string& hostPath, std::string* dosPath) {
    std::string path = Canonical(hostPath);
    if (path.empty())
        return false;
    // The drive folders the root holds, from one reading of it rather than
    // a look-up of every letter.
    uint32_t present = ~0u; // every letter, when the root cannot be read
    if (DIR* dir = state.root.empty() ? nullptr : opendir(state.root.c_str())) {
        present = 1u << kDriveZ;
        while (const dirent* e = readdir(dir))
            if (std::strncmp(e->d_name, "drive_", 6) == 0 && e->d_name[6] >= 'a' &&
                e->d_name[6] <= 'y' && e->d_name[7] == 0)
                present |= 1u << (e->d_name[6] - 'a' + 1);
        closedir(dir);
    }
    int best = 0;
    std::string bestFolder;
    for (int d = 1; d <= 26; ++d) {
        if (!(present & (1u << d)))
            continue;
        std::string folder = DriveFolder(d);
        if (folder.empty() || !Inside(path, folder))
            continue;
        if (best == 0 || folder.size() > bestFolder.size()) {
            best = d;
            bestFolder = folder;
        }
    }
    if (best == 0)
        return false;
    std::string rest = bestFolder == "/" ? path : path.substr(bestFolder.size());
    std::string dos = std::string(1, char('A' + best - 1)) + ":";
    size_t start = 1;
    while (start < rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        dos += "\\" + UpperCase1252(HostNameToDos(rest.substr(start, end - start)));
        start = end + 1;
    }
    if (dos.size() == 2)
        dos += "\\";
    *dosPath = dos;
    return true;
}

// A folder of drive C: that the start-up needs, made when missing. A link is
// followed only where it stays on the drive: nothing is created through one
// that leads out of it.
bool MakeDriveFolder(const std::string& path, const std::string& drive, const char* dosName,
                     std::string* error) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 && (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST))
        return false;
    if (lstat(path.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        std::string target = Canonical(path);
        if (target.empty() || !Inside(target, drive) || !IsDirectory(target)) {
            *error = std::string(dosName) + " is a link to '" +
                     (target.empty() ? "(nowhere)" : target) +
                     "' outside drive C:, which the layer never writes through";
            return false;
        }
        return true;
    }
    if (!S_ISDIR(st.st_mode)) {
        *error = std::string(dosName) + " is not a folder";
        return false;
    }
    return true;
}

bool DrivesStartup(const std::string& root, std::string* error) {
    state = DriveState{};
    state.root = root;
    std::string windows = root + "/drive_c/WINDOWS";
    std::string reason;
    if (!MakeFolders(root + "/drive_c")) {
        *error = "cannot make '" + root + "/drive_c'";
        return false;
    }
    std::string drive = Canonical(root + "/drive_c");
    if (!MakeDriveFolder(windows, drive, "C:\\WINDOWS", &reason) ||
        !MakeDriveFolder(windows + "/SYSTEM", drive, "C:\\WINDOWS\\SYSTEM", &reason)) {
        *error =
            reason.empty() ? "cannot make C:\\WINDOWS\\SYSTEM in '" + root + "/drive_c'" : reason;
        return false;
    }
    state.root = Canonical(root);
    if (!WriteNewFile(windows + "/WIN.INI", "[windows]\r\n") ||
        !WriteNewFile(windows + "/SYSTEM.INI", "[boot]\r\n") ||
        !WriteNewFile(windows + "/CONTROL.INI", "")) {
        *error = "cannot write the Windows files in C:\\WINDOWS";
        return false;
    }
    char cwd[PATH_MAX];
    std::string dos;
    if (getcwd(cwd, sizeof cwd) && HostToDosPath(cwd, &dos)) {
        state.current = Upper1252(uint8_t(dos[0])) - 'A' + 1;
        SetCurrentDirectory(state.current, dos.substr(2));
    }
    return true;
}

} // namespace win16
