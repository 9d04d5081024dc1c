// The layer for the fuzz targets that need it: started once, on the headless
// display, in a temporary WIN16_ROOT that is removed at exit.
#pragma once

#include <string>

namespace fuzz {

// Starts the layer (aborting when it cannot); the host folder of drive C:.
const std::string& StartHost();

} // namespace fuzz
