#include "AppLayer/FileLocks.h"

#include <sys/file.h>
#include <unistd.h>

#include <map>

#include "Files/IO/Sandbox.h"
#include "Files/IO/SandboxOpen.h"

namespace {

constexpr int LOCK_ATTEMPTS = 100;

// The descriptors whose locks this process holds, by the file's path: the save area may change
// between runs in one process.
std::map<std::string, int>& Held()
{
    static std::map<std::string, int> held;
    return held;
}

std::string SavePath(const std::string& name)
{
    char path[4096];
    LoadSave_SavePath(path, sizeof path, name.c_str());
    return path;
}

}  // namespace

bool krl::HoldFileLock(const std::string& name)
{
    ReleaseFileLock(name);
    const std::string path = SavePath(name);
    const int descriptor = Sandbox_OpenForReading(path);
    if (descriptor < 0)
        return false;
    // Another program that looks whether the file is held holds it for a moment: that is waited out.
    bool locked = false;
    for (int attempt = 0; attempt < LOCK_ATTEMPTS && !locked && Sandbox_IsRegularFile(descriptor); ++attempt) {
        locked = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        if (!locked)
            usleep(1000);
    }
    if (!locked) {
        close(descriptor);
        return false;
    }
    Held()[path] = descriptor;
    return true;
}

void krl::ReleaseFileLock(const std::string& name)
{
    const auto found = Held().find(SavePath(name));
    if (found == Held().end())
        return;
    close(found->second);
    Held().erase(found);
}

bool krl::HoldsFileLock(const std::string& name) { return Held().contains(SavePath(name)); }

bool krl::FileLockHeld(const std::string& name)
{
    const int descriptor = Sandbox_OpenForReading(SavePath(name));
    if (descriptor < 0)
        return false;
    // Each open of a file is apart: this one is refused while any other holds the lock.
    const bool free = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    close(descriptor);
    return !free;
}

bool krl::WriteRunMarker(const std::string& name, std::span<const uint8_t> bytes)
{
    SandboxSaveWriter writer;
    return writer.Open(name.c_str()) && writer.Write(bytes.data(), bytes.size()) && writer.Commit(false);
}
