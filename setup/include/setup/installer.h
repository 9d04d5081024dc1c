// The installation as a whole: unpack the saver into the Windows directory,
// register it in SYSTEM.INI, say so and start it.
#pragma once

#include <windows.h>

// The archive's name, in the installer's own directory.
constexpr char SETUP_ARCHIVE_NAME[] = "TARVELIN.ARJ";
// The saver's name as SYSTEM.INI gets it: without a directory, since it lies
// in the Windows directory.
constexpr char SETUP_SAVER_NAME[] = "TARVELIN.SCR";

// The installer's results (exit statuses 0, 255 and 254).
constexpr int SETUP_INSTALLED = 0;
constexpr int SETUP_NOT_EXTRACTED = -1;  // nothing changed
constexpr int SETUP_NOT_REGISTERED = -2; // the saver was copied, SYSTEM.INI not written

// SETUP_INSTALLED, or why not.
int RunInstaller();

// Start-up routine at system priority: the module instance and the title.
void InstallerStartup(HINSTANCE instance);
