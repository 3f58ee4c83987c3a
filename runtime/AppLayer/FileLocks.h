#pragma once
// Files of the save area that a running program holds: an advisory lock on an open file, which the
// system drops when the process ends, however it ends. So a file whose lock no one holds belongs to
// no running program, and another process can tell. Main thread only.

#include <string>

namespace krl {

// Holds the lock of the save-area file `name`, which must exist, until ReleaseFileLock or the end of
// the process; false when the file cannot be opened or another open of it holds the lock.
bool HoldFileLock(const std::string& name);
// Lets the lock go, when this process holds it.
void ReleaseFileLock(const std::string& name);
// True when this process holds the lock of the save-area file `name`.
bool HoldsFileLock(const std::string& name);
// True when a running process (this one included) holds the lock of the save-area file `name`.
bool FileLockHeld(const std::string& name);

}  // namespace krl
