// Start-up and shut-down of the kernel services: the drives (and the Windows
// folders on first use), then the program's module.
#include "kernel_startup.h"

#include "drives.h"
#include "module.h"

#include <cstdio>
#include <string>

namespace win16 {

bool KernelStartup(const Settings& settings) {
    std::string error;
    if (!DrivesStartup(settings.root, &error)) {
        std::fprintf(stderr, "WIN16_ROOT: cannot set up drive C: in '%s': %s\n",
                     settings.root.c_str(), error.c_str());
        return false;
    }
    if (!ModuleStartup()) {
        std::fprintf(stderr, "win16: cannot find the program file\n");
        return false;
    }
    return true;
}

void KernelShutdown() {
    ModuleShutdown();
}

} // namespace win16
