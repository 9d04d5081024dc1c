// The host's table of display back ends, written by the build: one entry a
// folder below platform/host/, null at the end.
#pragma once

#include "display/display.h"
#include "settings/settings.h"

#include <memory>

namespace win16 {

extern const DisplayBackEnd* const kDisplayBackEnds[];

// The back end the settings ask for, opened; by name when WIN16_DISPLAY
// names one, else the first by rank that can run here and opens. Null with
// the exit status in *failureStatus (3: the display asked for does not open).
std::unique_ptr<Display> OpenDisplayBackEnd(const Settings& settings, int* failureStatus);

} // namespace win16
