#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// ---- Saves written piece by piece ----

SandboxSaveWriter::~SandboxSaveWriter() { Abandon(); }

void SandboxSaveWriter::Abandon()
{
    if (m_file >= 0) {
        unlinkat(m_folder, m_temporary.c_str(), 0);
        close(m_file);
        m_file = -1;
    }
    if (m_folder >= 0) {
        close(m_folder);
        m_folder = -1;
    }
}

bool SandboxSaveWriter::Open(const char* name)
{
    Abandon();
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    if (!path[0])
        return false;
    m_target = path;
    std::string folderPath;
    if (!SplitTarget(m_target, &folderPath, &m_name)) {
        ReportSaveFailure(m_target, "file name");
        return false;
    }
    m_folder = Sandbox_OpenFolderForSave(folderPath);
    if (m_folder < 0) {
        ReportSaveFailure(m_target, "opening its folder");
        return false;
    }
    // The rename at the end cannot replace a folder; better to fail before anything is written.
    struct stat target;
    if (fstatat(m_folder, m_name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(target.st_mode)) {
        errno = EISDIR;
        ReportSaveFailure(m_target, "a folder has that name");
        Abandon();
        return false;
    }
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS && m_file < 0; ++attempt) {
        m_temporary = Sandbox_SaveTemporaryName();
        m_file = openat(m_folder, m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_file < 0 && errno != EEXIST)
            break;
    }
    // Held until the rename, so a concurrent cleanup leaves this temporary alone.
    if (m_file < 0 || flock(m_file, LOCK_EX | LOCK_NB) != 0) {
        ReportSaveFailure(m_target, "no temporary file");
        Abandon();
        return false;
    }
    return true;
}

bool SandboxSaveWriter::Write(const void* data, size_t size)
{
    if (m_file < 0)
        return false;
    if (WriteAll(m_file, data, size))
        return true;
    ReportSaveFailure(m_target, "writing");
    Abandon();
    return false;
}

bool SandboxSaveWriter::Commit(bool durable)
{
    if (m_file < 0)
        return false;
    if (durable && fsync(m_file) != 0) {
        ReportSaveFailure(m_target, "writing");
        Abandon();
        return false;
    }
    if (renameat(m_folder, m_temporary.c_str(), m_folder, m_name.c_str()) != 0) {
        ReportSaveFailure(m_target, "replacing");
        Abandon();
        return false;
    }
    close(m_file);
    m_file = -1;
    if (!durable) {
        Abandon();
        return true;
    }
    RemoveLeftTemporaries(m_folder);
    // The rename reaches the disk only with the folder.
    const bool synced = fsync(m_folder) == 0;
    if (!synced)
        ReportSaveFailure(m_target, "syncing its folder");
    Abandon();
    return synced;
}

bool Sandbox_SyncFolder(const char* name)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    const int folder = path[0] ? Sandbox_OpenFolderForSave(path) : -1;
    if (folder < 0)
        return false;
    const bool synced = syncfs(folder) == 0;
    close(folder);
    return synced;
}

bool LoadSave_WriteSaveFile(const char* name, const void* data, int size)
{
    if (size < 0 || (size > 0 && !data))
        return false;
    SandboxSaveWriter writer;
    return writer.Open(name) && writer.Write(data, static_cast<size_t>(size)) && writer.Commit();
}

bool LoadSave_CanWriteSaveFile(const char* name)
{
    SandboxSaveWriter writer;
    return writer.Open(name);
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
