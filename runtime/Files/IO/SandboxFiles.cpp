/*
 * Turns a name or full path into an open stream, a block, a byte vector or a mapping. The calls
 * that take a name first map it into a stack buffer and then hand it to their full-path
 * counterpart, which opens a descriptor, works on it and closes it again. A name the mapping
 * refuses arrives there as an empty path and so ends as an ordinary failure. The asynchronous read
 * runs the same block read on a worker thread.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "Files/Base/JobWorker.h"
#include "Files/IO/MappedFile.h"
#include "Files/IO/Sandbox.h"

namespace {

constexpr int PATH_CAPACITY = 2048;

// The open flags of a stdio mode; -1 for a mode without 'r', 'w' or 'a'.
int OpenFlagsOf(const char* mode)
{
    // The '+' counts at any position and 'b' is ignored, so "w+b" and "wb+" both give O_RDWR |
    // O_CREAT | O_TRUNC. An empty mode falls through to -1.
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r':
        return update ? O_RDWR : O_RDONLY;
    case 'w':
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a':
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default:
        return -1;
    }
}

}  // namespace

// ---- Unmapped helpers ----

FILE* LoadSave_OpenFile(const char* path, const char* mode)
{
    const int flags = path && mode ? OpenFlagsOf(mode) : -1;
    // A null path or mode has already made flags -1, so path[0] is read only when path is not
    // null.
    if (flags < 0 || !path[0])
        return nullptr;
    const int descriptor = Sandbox_OpenPath(path, flags | O_NONBLOCK | O_NOCTTY, 0666);
    if (descriptor < 0)
        return nullptr;
    // A regular file: the non-blocking flag has done its work and changes nothing from here on.
    FILE* file = Sandbox_IsRegularFile(descriptor) ? fdopen(descriptor, mode) : nullptr;
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    if (!file)
        close(descriptor);
    return file;
}

bool LoadSave_FileExists(const char* path)
{
    if (!path || !path[0])
        return false;
    // The file is really opened, so one that exists but may not be read counts as absent.
    const int descriptor = Sandbox_OpenForReading(path);
    const bool plain = Sandbox_IsRegularFile(descriptor);
    if (descriptor >= 0)
        close(descriptor);
    return plain;
}

char* LoadSave_ReadFile(const char* path, int* size, int64_t limit)
{
    if (!path || !path[0])
        return nullptr;
    const int descriptor = Sandbox_OpenForReading(path);
    if (descriptor < 0)
        return nullptr;
    // On failure size keeps its old value, so callers must test the block first.
    char* block = Sandbox_ReadWholeFile(descriptor, path, limit, size);
    close(descriptor);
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
    // A file read where an open dialog granted it is looked for here first: no refusal to speak of.
    LoadSave_ProbeSavePath(path, sizeof path, name);
    return LoadSave_FileExists(path);
}

char* LoadSave_ReadBundleFile(const char* name, int* size, int64_t limit)
{
    char path[PATH_CAPACITY];
    LoadSave_BundlePath(path, sizeof path, name);
    return LoadSave_ReadFile(path, size, limit);
}

char* LoadSave_ReadSaveFile(const char* name, int* size, int64_t limit)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    return LoadSave_ReadFile(path, size, limit);
}

bool LoadSave_ReadFileInto(const char* path, std::vector<uint8_t>* bytes, int64_t limit)
{
    // Cleared before the first check, so that every early return leaves the vector empty.
    bytes->clear();
    if (!path || !path[0])
        return false;
    const int descriptor = Sandbox_OpenForReading(path);
    if (descriptor < 0)
        return false;
    const bool read = Sandbox_ReadWholeFileInto(descriptor, path, limit, bytes);
    close(descriptor);
    return read;
}

bool LoadSave_ReadBundleFileInto(const char* name, std::vector<uint8_t>* bytes, int64_t limit)
{
    char path[PATH_CAPACITY];
    LoadSave_BundlePath(path, sizeof path, name);
    return LoadSave_ReadFileInto(path, bytes, limit);
}

bool LoadSave_ReadSaveFileInto(const char* name, std::vector<uint8_t>* bytes, int64_t limit)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    return LoadSave_ReadFileInto(path, bytes, limit);
}

std::shared_ptr<MappedFile> LoadSave_MapFile(const char* path, int64_t limit)
{
    if (!path || !path[0])
        return nullptr;
    const int descriptor = Sandbox_OpenForReading(path);
    if (descriptor < 0)
        return nullptr;
    std::shared_ptr<MappedFile> mapped = Sandbox_MapWholeFile(descriptor, path, limit);
    // A memory mapping stays valid after its descriptor is closed.
    close(descriptor);
    return mapped;
}

std::shared_ptr<MappedFile> LoadSave_MapBundleFile(const char* name, int64_t limit)
{
    char path[PATH_CAPACITY];
    LoadSave_BundlePath(path, sizeof path, name);
    return LoadSave_MapFile(path, limit);
}

std::shared_ptr<MappedFile> LoadSave_MapSaveFile(const char* name, int64_t limit)
{
    char path[PATH_CAPACITY];
    LoadSave_SavePath(path, sizeof path, name);
    return LoadSave_MapFile(path, limit);
}

namespace {

struct AsyncRead {
    std::string path;
    LoadSaveReadCallback callback;
    void* user;
};

void ReadOnWorker(void* data)
{
    auto* job = static_cast<AsyncRead*>(data);
    int size = 0;
    char* bytes = LoadSave_ReadFile(job->path.c_str(), &size);
    // An empty file arrives as a non-null block with size 0, a failed read as null with size 0, so
    // the callback must test the pointer to tell them apart.
    job->callback(bytes, bytes != nullptr ? size : 0, job->user);
    delete job;
}

}  // namespace

bool LoadSave_ReadBundleFileAsync(const char* name, LoadSaveReadCallback callback, void* user)
{
    if (!name || !callback)
        return false;
    char path[PATH_CAPACITY];
    LoadSave_BundlePath(path, sizeof path, name);
    // The job holds its own copy of the path, because the buffer is gone once this function
    // returns. A refused name is still submitted: the result is true and the callback gets null.
    auto* job = new AsyncRead{path, callback, user};
    // Once accepted, the job belongs to the worker, which deletes it after the callback. If
    // submitting fails it is deleted here and the callback never runs.
    if (g_JobWorkerPool.Submit(ReadOnWorker, 0, job) < 0) {
        delete job;
        return false;
    }
    return true;
}
