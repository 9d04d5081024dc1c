// Open files of the DOS file calls: an HFILE is a small number of the layer's
// own (from 5 up, as DOS kept 0 to 4 for itself) that names a host descriptor.
#pragma once

#include <windows.h>

namespace win16 {

enum class Follow : bool { NoLinks = false, Links = true };

enum class Temporary : bool { No = false, Yes = true };

// Opens a DOS path with the given open(2) flags; HFILE_ERROR on failure.
// Writing opens never follow a symbolic link in the last component. A
// temporary file is listed (see temp_files.h) before it is made.
HFILE DosOpen(const char* dosPath, int flags, unsigned mode, Temporary temporary = Temporary::No);
// The host descriptor behind an HFILE, or -1.
int DosFileDescriptor(HFILE file);

} // namespace win16
