// Start-up and shut-down of the kernel services: the drives (and the Windows
// folders on first use), the temporary files killed programs left there,
// then the program's module.
#include "drives.h"
#include "module.h"
#include "temp_files.h"

#include "host/subsystems.h"

#include <cstdio>

namespace win16 {

bool KernelStartup(const Settings& settings) {
    if (!DrivesStartup(settings.root)) {
        std::fprintf(stderr, "WIN16_ROOT: cannot set up drive C: in '%s'\n", settings.root.c_str());
        return false;
    }
    // Left behind by programs that were killed: where the layer writes them.
    RemoveStaleTempFiles(settings.root + "/drive_c/WINDOWS");
    RemoveStaleTempFiles(settings.root + "/drive_c/WINDOWS/SYSTEM");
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
