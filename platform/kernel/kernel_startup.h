// Start-up and shut-down of the kernel services, the first part the host
// starts and the last it stops. KernelStartup gives false when the process
// cannot go on.
#pragma once

#include "settings/settings.h"

namespace win16 {

bool KernelStartup(const Settings& settings);
void KernelShutdown();

} // namespace win16
