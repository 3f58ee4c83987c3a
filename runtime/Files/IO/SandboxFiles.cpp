#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/Sandbox.h"

namespace {

constexpr int PATH_CAPACITY = 2048;
constexpr size_t READ_STREAM_BUFFER = 32 * 1024;

// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolderTree(const std::string& folder)
{
    if (folder.empty())
        return false;
    struct stat status;
    if (stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    const size_t cut = folder.find_last_of('/');
    if (cut != std::string::npos && cut > 0 && !CreateFolderTree(folder.substr(0, cut)))
        return false;
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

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

// A name beside the target that no other writer of this process uses at the same time.
std::string TemporaryNameFor(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    return target + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

}  // namespace

// ---- Unmapped helpers ----

FILE* LoadSave_OpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

bool LoadSave_FileExists(const char* path)
{
    if (!path || !path[0])
        return false;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    struct stat status;
    const bool plain = fstat(fileno(file), &status) == 0 && !S_ISDIR(status.st_mode);
    std::fclose(file);
    return plain;
}

char* LoadSave_ReadFile(const char* path, int* size)
{
    if (!LoadSave_FileExists(path))
        return nullptr;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    std::setvbuf(file, nullptr, _IOFBF, READ_STREAM_BUFFER);
    char* block = nullptr;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    if (length >= 0 && length < INT_MAX && std::fseek(file, 0, SEEK_SET) == 0) {
        block = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(length) + 1));
        // A short read is a failure: half a file must not pass for the whole one.
        if (block && std::fread(block, 1, static_cast<size_t>(length), file) != static_cast<size_t>(length)) {
            MEM_FREE(block);
            block = nullptr;
        }
    }
    std::fclose(file);
    if (!block)
        return nullptr;
    block[length] = 0;
    if (size)
        *size = static_cast<int>(length);
    return block;
}

// ---- Whole files of the areas ----

bool LoadSave_BundleFileExists(const char* name)
{
    char path[PATH_CAPACITY];
    LoadSave_BundlePath(path, sizeof path, name);
    return LoadSave_FileExists(path);
}

bool LoadSave_SaveFileExists(const char* name)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    return LoadSave_FileExists(path);
}

char* LoadSave_ReadBundleFile(const char* name, int* size)
{
    char path[PATH_CAPACITY];
    LoadSave_BundlePath(path, sizeof path, name);
    return LoadSave_ReadFile(path, size);
}

char* LoadSave_ReadSaveFile(const char* name, int* size)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    return LoadSave_ReadFile(path, size);
}

bool LoadSave_WriteSaveFile(const char* name, const void* data, int size)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    if (!path[0] || size < 0 || (size > 0 && !data))
        return false;
    const std::string target = path;
    const size_t cut = target.find_last_of('/');
    if (cut != std::string::npos && cut > 0 && !CreateFolderTree(target.substr(0, cut)))
        return false;

    const std::string temporary = TemporaryNameFor(target);
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    bool written = WriteAll(descriptor, data, static_cast<size_t>(size)) && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool LoadSave_DeleteSaveFile(const char* name)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    return path[0] && unlink(path) == 0;
}
