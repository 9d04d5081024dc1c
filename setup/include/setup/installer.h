// The installation as a whole: unpack the saver into the Windows directory,
// register it in SYSTEM.INI, say so and start it.
#pragma once

#include <windows.h>

// The archive's name, in the installer's own directory.
constexpr char SETUP_ARCHIVE_NAME[] = "TARVELIN.ARJ";
// The saver's name as SYSTEM.INI gets it: without a directory, since it lies
// in the Windows directory.
constexpr char SETUP_SAVER_NAME[] = "TARVELIN.SCR";

// 0 after a successful installation, -1 when the extraction failed.
int RunInstaller();

// Start-up routine at system priority: the module instance and the title.
void InstallerStartup(HINSTANCE instance);
