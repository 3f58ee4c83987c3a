/*
 * Finds the size by resolving the name to a path, opening it and asking the open descriptor, so
 * the type check and the size concern the same file.
 */
#include "AppLayer/FileSize.h"

#include <sys/stat.h>
#include <unistd.h>

#include "Files/IO/Sandbox.h"
#include "Files/IO/SandboxOpen.h"

std::optional<int64_t> krl::ReadableFileSize(const std::string& name)
{
    char path[4096];
    if (!LoadSave_ResolveReadPath(path, sizeof path, name.c_str()))
        return std::nullopt;
    const int descriptor = Sandbox_OpenForReading(path);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    // A folder can open too, hence the regular-file test.
    const bool plain = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    close(descriptor);
    if (!plain)
        return std::nullopt;
    return static_cast<int64_t>(status.st_size);
}
