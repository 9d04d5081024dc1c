// The screen-saver start of WM_SYSCOMMAND SC_SCREENSAVE, as the Control
// Panel's protocol has it: SYSTEM.INI [boot] SCRNSAVE.EXE names the program
// (in the Windows directory when it has no path), its module description
// must begin with "SCRNSAVE:", and it is started on its own with "/s".
#include "screen_saver_start.h"

#include "kernel/drives.h"
#include "kernel/exec.h"
#include "kernel/module.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace win16 {

namespace {

// The saver's DOS path, or "" when none is named or it is not marked as one.
std::string SaverPath() {
    char name[260] = "";
    GetPrivateProfileString("boot", "SCRNSAVE.EXE", "", name, sizeof name, "SYSTEM.INI");
    std::string path = name;
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t'))
        path.pop_back();
    if (path.empty())
        return "";
    if (path.find_first_of(":\\/") == std::string::npos) {
        char dir[260] = "";
        GetWindowsDirectory(dir, sizeof dir);
        path = std::string(dir) + "\\" + path;
    }
    HostPath host;
    if (!ResolveDosPath(path.c_str(), &host) || host.found != Lookup::Found)
        return "";
    std::string description;
    if (!ReadModuleDescription(host.host, &description) ||
        description.compare(0, 9, "SCRNSAVE:") != 0)
        return "";
    return host.dos;
}

} // namespace

void StartScreenSaver() {
    std::string path = SaverPath();
    if (path.empty())
        return;
    StartProgram(path, "/s");
}

} // namespace win16
