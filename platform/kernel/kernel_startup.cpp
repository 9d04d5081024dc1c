// Start-up and shut-down of the kernel services: the drives (and the Windows
// folders on first use), the temporary files killed programs left there,
// then the program's module.
#include "kernel_startup.h"

#include "drives.h"
#include "module.h"
#include "temp_files.h"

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
    // Left behind by programs that were killed: where the layer writes them.
    for (const char* folder : {"C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM"}) {
        HostPath p;
        if (ResolveDosPath(folder, &p) && p.found == Lookup::Found)
            RemoveStaleTempFiles(p.host);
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
