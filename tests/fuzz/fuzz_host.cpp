// Start-up of the layer for fuzz targets, under TMPDIR like every test's
// temporary files.
#include "fuzz_host.h"

#include "host/host.h"

#include <cstdlib>
#include <filesystem>

namespace fuzz {

const std::string& StartHost() {
    static std::string driveC;
    if (!driveC.empty())
        return driveC;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/win16-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    static std::string root = pattern;
    setenv("WIN16_ROOT", root.c_str(), 1);
    setenv("WIN16_DISPLAY", "headless", 1);
    setenv("WIN16_CLOCK", "virtual", 1);
    if (!win16::HostStartForTests())
        std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    });
    driveC = root + "/drive_c";
    return driveC;
}

INT_PTR CALLBACK DialogProcedure(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

} // namespace fuzz
