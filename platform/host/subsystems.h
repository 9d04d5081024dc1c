// Start-up and shut-down of the layer's parts, called by the host in order:
// kernel services, GDI (the screen), USER (windows, the display back end and
// the host script). Each returns false when the process cannot go on.
#pragma once

#include "settings/settings.h"

namespace win16 {

bool KernelStartup(const Settings& settings);
void KernelShutdown();
bool GdiStartup(const Settings& settings);
void GdiShutdown();
bool UserStartup(const Settings& settings);
void UserShutdown();

} // namespace win16
