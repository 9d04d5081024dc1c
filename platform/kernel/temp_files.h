// The layer's temporary files: the files written beside a target before
// they replace it (~W16xxxx-PID.TMP) and the profile rewrites
// (.NAME.PID.w16tmp). The owner's process id is part of the name, so a file
// whose owner is gone is known to be left over; the files of the running
// process are listed, so that a signal that ends it removes them first.
#pragma once

#include <string>

namespace win16 {

// The name part that marks this process's temporary files ("-PID").
std::string TempOwnerMark();

// A temporary file of this process now exists, or no longer does (it was
// renamed into place or removed).
void TempFileMade(const std::string& hostPath);
void TempFileGone(const std::string& hostPath);

// Removes this process's temporary files; safe in a signal handler or
// another thread just before the process ends.
void RemoveTempFilesNow();

// Removes the layer's temporary files in `hostFolder` whose owner no longer
// runs; files of a running process and other names are left alone.
void RemoveStaleTempFiles(const std::string& hostFolder);
// The same, once per folder and process: before the first temporary file
// there, given the host path of the file it goes beside.
void RemoveStaleTempFilesBeside(const std::string& hostPath);

} // namespace win16
