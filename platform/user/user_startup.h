// Start-up and shut-down of USER, started by the host after GDI. USER knows
// nothing above it: what it needs of the host (its display back ends, the
// signals it caught) the host hands in here.
#pragma once

#include "display/display.h"
#include "settings/settings.h"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace win16 {

// SIGTERM and SIGINT as the host saw them. Requested: close the top-level
// windows as Alt+F4 would. Overdue: a second has passed since the request and
// the program still runs; end the loop with WM_QUIT so the exit routines
// still run.
enum class Termination : uint8_t { None, Requested, Overdue };

struct UserHostHooks {
    // Opens the display back end the settings ask for; null with the exit
    // status in *failureStatus when none opens.
    std::unique_ptr<Display> (*openDisplay)(const Settings& settings, int* failureStatus) = nullptr;
    // Polled at the idle points; null: no signals are caught.
    Termination (*termination)() = nullptr;
};

// Reads and checks the host script, opens the display back end, sizes the
// screen to it and creates the desktop. false with the exit status in
// *failureStatus when the process cannot go on.
bool UserStartup(const Settings& settings, const UserHostHooks& host, int* failureStatus);
void UserShutdown();
// Sends WM_PALETTECHANGED to every top-level window (GDI's hook).
void UserSystemPaletteChanged(HWND realizer);
// Finishes a recording the host script started (the host ends the process early).
void UserFinishRecording();

} // namespace win16
