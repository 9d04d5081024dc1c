// The emulated DOS drives: which host folder each letter is, the current
// drive and directories, and the mapping of DOS paths to host paths.
//
// C: is WIN16_ROOT/drive_c, Z: the host root, and any other letter X is
// WIN16_ROOT/drive_x when that folder exists. A DOS path is resolved one
// component at a time against the host folder, matching names without regard
// to case; a name that does not exist yet is created as written. No path
// leaves its drive's folder: ".." stops at the root and a symbolic link must
// point inside the drive.
#pragma once

#include <string>

namespace win16 {

constexpr int kDriveC = 3;
constexpr int kDriveZ = 26;

// Creates the drive C folders and the Windows files on first use; sets the
// current drive and directory from the host's working directory. false with
// the reason in *error when drive C: cannot be set up (a folder missing, or
// C:\WINDOWS a link out of the drive).
bool DrivesStartup(const std::string& root, std::string* error);

bool DriveExists(int drive);        // 1 = A: ... 26 = Z:
std::string DriveFolder(int drive); // canonical host folder, "" when none
int CurrentDrive();
bool SetCurrentDrive(int drive);
std::string CurrentDirectory(int drive); // "\" or "\WINDOWS\SYSTEM", 0: current drive
void SetCurrentDirectory(int drive, const std::string& dir);

enum class Lookup : bool { Missing = false, Found = true };

struct HostPath {
    std::string host; // the host path (UTF-8)
    std::string dos;  // the normalised DOS path, "C:\DIR\NAME" (1252)
    int drive = 0;
    Lookup found = Lookup::Missing; // the whole path exists on the host
    bool parentFound = false;       // every component but the last exists
};

// Maps a DOS path (1252, relative to the current drive and directory when it
// names no drive or root); false for a path that is malformed, names a drive
// that does not exist or would reach outside its drive's folder.
bool ResolveDosPath(const char* dosPath, HostPath* out);

// The DOS path of a host path, seen through the drive whose folder holds it
// most closely, upper case as DOS shows it; false when no drive holds it.
bool HostToDosPath(const std::string& hostPath, std::string* dosPath);

// The host name of one entry seen as DOS text, and back.
std::string HostNameToDos(const std::string& hostName);
std::string DosNameToHost(const std::string& dosName);

} // namespace win16
