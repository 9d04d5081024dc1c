// The names of a host folder as DOS looks them up: without regard to case.
//
// A lookup of a name that is not there exactly must compare it with every
// entry, and a folder being filled meets such names for each new file. So
// a folder read once is kept as an index of its names, reused while the
// folder's identity and times stay as they were when it was read, and kept
// current in place by the layer's own changes to the folder. A change from
// outside moves the folder's times and the next lookup reads it again.
#pragma once

#include <string>

namespace win16 {

// The name of the entry of `folder` (a host path) whose DOS form equals
// `dosName` without regard to case, the first in the folder's order; false
// when there is none.
bool FindNameNoCase(const std::string& folder, const std::string& dosName, std::string* hostName);

// The layer itself has made or removed the entry `hostPath`.
void FolderEntryAdded(const std::string& hostPath);
void FolderEntryRemoved(const std::string& hostPath);

// How many times a folder was read for a lookup since the process started;
// tests check with it that lookups in a growing folder do not read it again.
unsigned long FolderReads();

} // namespace win16
