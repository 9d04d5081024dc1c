// The installer's start-up and exit routines, in the order they must run:
// the file name the callback reuses, the profile files, the library's
// cached directories, then (system) the instance and the title; at exit the
// same in reverse.
#include "foundation/profile.h"
#include "foundation/startup.h"
#include "setup/extraction.h"
#include "setup/installer.h"

#include <win16/program.h>

namespace {

const WIN16ROUTINE startupOrdinary[] = {ExtractNameStartup, ProfileStartup, FoundationStartup,
                                        nullptr};
const WIN16ROUTINE startupSystem[] = {InstallerStartup, nullptr};
const WIN16ROUTINE exitOrdinary[] = {FoundationShutdown, ProfileShutdown, ExtractNameShutdown,
                                     nullptr};

} // namespace

const WIN16PROGRAM win16Program = {startupOrdinary, startupSystem, nullptr, exitOrdinary};

const char win16ProgramUsage[] = R"(

The Tarvelin installer: unpacks TARVELIN.ARJ (beside it) into C:\WINDOWS,
makes TARVELIN.SCR the screen saver in SYSTEM.INI and starts it. C: is the
folder drive_c of WIN16_ROOT (below).

Exit statuses of the program: 0 installed; 255 the extraction failed (SYSTEM.INI
and an older TARVELIN.SCR stay as they were); 254 SYSTEM.INI could not be written.
)";
