// mkdtemp in the system's temporary folder, and the removal afterwards.
#include "temp_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace testsupport {

namespace {

// A test without its folder would write into whatever "" resolves to: it
// stops the test binary instead.
std::string MakeFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (ec || !mkdtemp(pattern.data())) {
        const char* tmpdir = std::getenv("TMPDIR");
        std::fprintf(stderr, "no temporary folder %s (TMPDIR=%s): %s\n", pattern.c_str(),
                     tmpdir ? tmpdir : "", std::strerror(ec ? ec.value() : errno));
        std::exit(2);
    }
    return pattern;
}

void Remove(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// The folders that live as long as the test binary.
struct BinaryFolders {
    std::vector<std::string> paths;
    ~BinaryFolders() {
        for (const std::string& p : paths)
            Remove(p);
    }
};
BinaryFolders binaryFolders;

} // namespace

TempFolder::TempFolder(const std::string& prefix) : path(MakeFolder(prefix)) {
}

TempFolder::~TempFolder() {
    if (!keep)
        Remove(path);
}

std::string MakeTempFolder(const std::string& prefix) {
    binaryFolders.paths.push_back(MakeFolder(prefix));
    return binaryFolders.paths.back();
}

} // namespace testsupport
