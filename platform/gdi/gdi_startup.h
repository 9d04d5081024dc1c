// Start-up and shut-down of GDI, started by the host after the kernel
// services. GdiStartup gives false when the process cannot go on.
#pragma once

#include "settings/settings.h"

namespace win16 {

bool GdiStartup(const Settings& settings);
void GdiShutdown();

} // namespace win16
