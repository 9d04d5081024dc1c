// The layer for the fuzz targets that need it: started once, on the headless
// display, in a temporary WIN16_ROOT that is removed at exit.
#pragma once

#include <windows.h>

#include <string>

namespace fuzz {

// Starts the layer (aborting when it cannot); the host folder of drive C:.
// The targets built with HOST get it from libFuzzer's start-up hook.
const std::string& StartHost();

// A dialog procedure that takes the initial focus and nothing else.
INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace fuzz
