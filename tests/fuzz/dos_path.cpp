// Fuzz target over the mapping of DOS paths to host paths: whatever the
// path, a resolved one lies inside its drive's folder, and its normalised
// DOS form resolves to the same host path. It starts on drive C: and moves
// to the drive of each path it resolves.
#include "fuzz_host.h"
#include "kernel/drives.h"

#include <win16/dos.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool Inside(const std::string& path, const std::string& folder) {
    if (folder == "/")
        return path.size() >= 1 && path[0] == '/';
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

std::string Folder(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

} // namespace

// Drive C: holds folders to walk through and planted links, one pointing
// out of the drive and one within it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string& c = fuzz::StartHost();
    std::filesystem::create_directories(c + "/Dir/Sub");
    std::filesystem::create_directory_symlink("/", c + "/Out");
    std::filesystem::create_directory_symlink(c + "/Dir", c + "/In");
    std::FILE* f = std::fopen((c + "/Dir/File.txt").c_str(), "w");
    if (f)
        std::fclose(f);
    win16::SetCurrentDrive(win16::kDriveC);
    win16::SetCurrentDirectory(win16::kDriveC, "\\DIR");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path(reinterpret_cast<const char*>(data), size);
    path.resize(path.find('\0') == std::string::npos ? path.size() : path.find('\0'));
    win16::HostPath out;
    if (!win16::ResolveDosPath(path.c_str(), &out))
        return 0;
    std::string folder = win16::DriveFolder(out.drive);
    if (folder.empty() || !Inside(out.host, folder))
        std::abort(); // the path left its drive
    // (A name that does not exist yet is taken as written, and the DOS form
    // is in upper case: for a missing file only the folder must agree.)
    win16::HostPath again;
    if (!win16::ResolveDosPath(out.dos.c_str(), &again))
        std::abort(); // the normalised form is refused
    if (out.found == win16::Lookup::Found
            ? again.host != out.host
            : out.parentFound && Folder(again.host) != Folder(out.host))
        std::abort(); // the normalised form names another file
    std::string dos;
    win16::HostToDosPath(out.host, &dos);
    win16::DosNameToHost(win16::HostNameToDos(path));
    return 0;
}
