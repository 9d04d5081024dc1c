// Tells whether another process of the same module runs for the same user and
// WIN16_ROOT, for WinMain's previous-instance argument.
//
// Each running instance holds an flock on a file of its own under
// WIN16_ROOT/.win16/instances and another in the user's runtime folder
// ($XDG_RUNTIME_DIR/win16, else $TMPDIR/win16-UID) in a folder named after
// the root's identity, so that a root that cannot be written still has one
// instance;
// a lock dies with its process, so a crashed instance never blocks a later
// start.
#pragma once

#include <string>

namespace win16 {

// Registers this process; true in *previous when another instance holds its
// lock. false when neither lock folder can be used: then nothing can tell a
// second instance, and the host refuses to start.
bool InstanceLockAcquire(const std::string& root, const std::string& module, bool* previous);
void InstanceLockRelease();

} // namespace win16
