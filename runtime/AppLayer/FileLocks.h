#pragma once
// Files of the save area that a running program holds: an advisory lock on an open file, which the
// system drops when the process ends, however it ends. So a file whose lock no one holds belongs to
// no running program, and another process can tell. Main thread only.

#include <cstdint>
#include <span>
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
// Replaces the save-area file `name` with the bytes in one step, as every save does, but without
// waiting for the disk: for a file that tells only of the running process, such as a marker held
// while it runs, which a crash of the whole system may lose with nothing of the user's. False when a
// step fails (reported as a failed save is).
bool WriteRunMarker(const std::string& name, std::span<const uint8_t> bytes);

}  // namespace krl
