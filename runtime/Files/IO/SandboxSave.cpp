#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/IO/Sandbox.h"

// Saves write a temporary file in the target's folder, sync it, rename it over the target and sync
// the folder, all through one descriptor of that folder, so no link swapped in along the way can
// redirect the bytes. While a temporary is being written its writer holds a lock on it: a temporary
// that can be locked by someone else was left by a save that never finished.

namespace {

constexpr int PATH_CAPACITY = 2048;
constexpr const char TEMPORARY_PREFIX[] = ".krl_save_";
constexpr const char TEMPORARY_SUFFIX[] = ".tmp";
// Enough fresh names to step past leftovers of earlier processes with the same number.
constexpr int TEMPORARY_ATTEMPTS = 64;

bool WriteAll(int descriptor, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// True when the text is 1 to 10 decimal digits.
bool IsNumber(std::string_view text)
{
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void ReportSaveFailure(const std::string& target, const char* step)
{
    const bool link = errno == ELOOP || errno == EXDEV;
    std::fprintf(stderr, "Error! could not save '%s': %s (%s).\n", target.c_str(), step,
        link ? "a link below the save area is not followed" : std::strerror(errno));
}

// Writes the bytes under a new temporary name in the folder and renames it to name.
bool WriteReplacing(int folder, const std::string& name, const std::string& target, const void* data, int size)
{
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS && descriptor < 0; ++attempt) {
        temporary = Sandbox_SaveTemporaryName();
        descriptor = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor < 0) {
        ReportSaveFailure(target, "no temporary file");
        return false;
    }
    // Held until the rename, so a concurrent cleanup leaves this temporary alone.
    bool saved = flock(descriptor, LOCK_EX | LOCK_NB) == 0 && WriteAll(descriptor, data, static_cast<size_t>(size))
        && fsync(descriptor) == 0;
    if (!saved)
        ReportSaveFailure(target, "writing");
    else if (!(saved = renameat(folder, temporary.c_str(), folder, name.c_str()) == 0))
        ReportSaveFailure(target, "replacing");
    if (!saved)
        unlinkat(folder, temporary.c_str(), 0);
    close(descriptor);
    return saved;
}

// Removes the temporaries that interrupted saves left in the folder: our own names only, regular
// files only, and only those whose writer no longer holds them.
void RemoveLeftTemporaries(int folder)
{
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            close(listing);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        if (!Sandbox_IsSaveTemporaryName(entry->d_name))
            continue;
        const int descriptor = openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        if (Sandbox_IsRegularFile(descriptor) && flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            unlinkat(folder, entry->d_name, 0);
        close(descriptor);
    }
    closedir(entries);
}

// Splits a mapped path into its folder and its last name; false, with errno set, when that name
// cannot be a file's.
bool SplitTarget(const std::string& target, std::string* folder, std::string* name)
{
    const size_t cut = target.rfind('/');
    *folder = cut == 0 ? "/" : target.substr(0, cut);
    *name = target.substr(cut + 1);
    errno = name->empty() ? EISDIR : ENAMETOOLONG;
    return cut != std::string::npos && !name->empty() && name->size() <= NAME_MAX;
}

}  // namespace

std::string Sandbox_SaveTemporaryName()
{
    static std::atomic<unsigned> counter{0};
    return TEMPORARY_PREFIX + std::to_string(getpid()) + "_" + std::to_string(counter++) + TEMPORARY_SUFFIX;
}

bool Sandbox_IsSaveTemporaryName(std::string_view name)
{
    const size_t prefix = sizeof TEMPORARY_PREFIX - 1;
    const size_t suffix = sizeof TEMPORARY_SUFFIX - 1;
    if (name.size() < prefix + suffix || name.substr(0, prefix) != TEMPORARY_PREFIX
        || name.substr(name.size() - suffix) != TEMPORARY_SUFFIX)
        return false;
    const std::string_view numbers = name.substr(prefix, name.size() - prefix - suffix);
    const size_t separator = numbers.find('_');
    return separator != std::string_view::npos && IsNumber(numbers.substr(0, separator))
        && IsNumber(numbers.substr(separator + 1));
}

bool LoadSave_WriteSaveFile(const char* name, const void* data, int size)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    if (!path[0] || size < 0 || (size > 0 && !data))
        return false;
    const std::string target = path;
    std::string folderPath;
    std::string fileName;
    if (!SplitTarget(target, &folderPath, &fileName)) {
        ReportSaveFailure(target, "file name");
        return false;
    }
    const int folder = Sandbox_OpenFolderForSave(folderPath);
    if (folder < 0) {
        ReportSaveFailure(target, "opening its folder");
        return false;
    }
    bool saved = WriteReplacing(folder, fileName, target, data, size);
    if (saved) {
        RemoveLeftTemporaries(folder);
        // The rename reaches the disk only with the folder.
        if (!(saved = fsync(folder) == 0))
            ReportSaveFailure(target, "syncing its folder");
    }
    close(folder);
    return saved;
}

bool LoadSave_DeleteSaveFile(const char* name)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    std::string folderPath;
    std::string fileName;
    if (!path[0] || !SplitTarget(path, &folderPath, &fileName))
        return false;
    const int folder = Sandbox_OpenPath(folderPath, O_PATH | O_DIRECTORY);
    if (folder < 0)
        return false;
    const bool deleted = unlinkat(folder, fileName.c_str(), 0) == 0;
    close(folder);
    return deleted;
}
