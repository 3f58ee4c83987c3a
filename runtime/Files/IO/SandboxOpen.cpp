#include "Files/IO/SandboxOpen.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/MappedFile.h"
#include "Files/IO/Sandbox.h"

namespace {

// Closes the descriptor it holds, keeping errno for the caller.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) { }
    ~Descriptor() { Reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_descriptor; }
    int Release()
    {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return descriptor;
    }
    void Reset(int descriptor)
    {
        if (m_descriptor >= 0) {
            const int saved = errno;
            close(m_descriptor);
            errno = saved;
        }
        m_descriptor = descriptor;
    }

private:
    int m_descriptor;
};

std::vector<std::string> PartsOf(std::string_view rest)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string_view::npos)
            end = rest.size();
        if (end > start)
            parts.emplace_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// openat that follows no link in the last part. A link where a folder is wanted reports ELOOP rather
// than ENOTDIR, so that messages name the link.
int OpenPart(int folder, const std::string& name, int flags, mode_t mode)
{
    const int descriptor = openat(folder, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    struct stat status;
    if (descriptor < 0 && errno == ENOTDIR && fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(status.st_mode))
        errno = ELOOP;
    return descriptor;
}

// One folder step of the walk: the folder itself, never a link to one.
int OpenFolderStep(int folder, const std::string& name, MissingFolders missing)
{
    if (missing == MissingFolders::Create && mkdirat(folder, name.c_str(), 0777) != 0 && errno != EEXIST)
        return -1;
    Descriptor next(OpenPart(folder, name, O_PATH | O_DIRECTORY, 0));
    if (next.Get() < 0)
        return -1;
    // O_PATH with O_NOFOLLOW may hand back the link itself.
    struct stat status;
    if (fstat(next.Get(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        errno = ELOOP;
        return -1;
    }
    return next.Release();
}

// Creates the folder and its missing parents, following links: used only for an area root, which
// the user or the system named.
bool CreateFolderTree(const std::string& folder)
{
    if (folder.empty())
        return false;
    struct stat status;
    if (stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    const size_t cut = folder.find_last_of('/', folder.size() - 2);
    if (cut != std::string::npos && cut > 0 && !CreateFolderTree(folder.substr(0, cut)))
        return false;
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

// The first part of rest below the folder that is a symbolic link, as its full path; empty for none.
std::string FirstLinkBelow(const std::string& folder, std::string_view rest)
{
    std::string path = folder;
    for (const std::string& part : PartsOf(rest)) {
        if (path.empty() || path.back() != '/')
            path += '/';
        path += part;
        struct stat status;
        if (lstat(path.c_str(), &status) != 0)
            return {};
        if (S_ISLNK(status.st_mode))
            return path;
    }
    return {};
}

// A refusal because of a link says which link, so the user can put the file itself in its place.
void ReportLink(const std::string& folder, std::string_view rest)
{
    const int saved = errno;
    const std::string link = FirstLinkBelow(folder, rest);
    const std::string separator = !folder.empty() && folder.back() == '/' ? "" : "/";
    if (!link.empty())
        std::fprintf(stderr,
            "Error! not opening '%s': '%s' is a symbolic link, and no link below the program and save folders is "
            "followed.\n",
            (folder + separator + std::string(rest)).c_str(), link.c_str());
    errno = saved;
}

}  // namespace

int Sandbox_OpenBeneath(int rootFolder, std::string_view rest, int flags, mode_t mode)
{
    struct open_how how;
    std::memset(&how, 0, sizeof how);
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    const std::string path = rest.empty() ? "." : std::string(rest);
    // A '..' looked up while anything on the system is renamed makes the kernel answer EAGAIN rather
    // than risk an escape; the lookup is simply tried again.
    constexpr int RACE_RETRIES = 64;
    long descriptor = -1;
    for (int attempt = 0; attempt < RACE_RETRIES; ++attempt) {
        descriptor = syscall(SYS_openat2, rootFolder, path.c_str(), &how, sizeof how);
        if (descriptor >= 0 || errno != EAGAIN)
            break;
    }
    // Older kernels lack the call; some seccomp filters answer unknown calls with EPERM.
    if (descriptor >= 0 || (errno != ENOSYS && errno != EPERM))
        return static_cast<int>(descriptor);
    return Sandbox_WalkBeneath(rootFolder, rest, flags, mode, MissingFolders::Fail);
}

int Sandbox_WalkBeneath(int rootFolder, std::string_view rest, int flags, mode_t mode, MissingFolders missing)
{
    const std::vector<std::string> parts = PartsOf(rest);
    const auto leaves = [](const std::string& part) { return part == "." || part == ".."; };
    if ((!rest.empty() && rest[0] == '/') || std::any_of(parts.begin(), parts.end(), leaves)) {
        errno = EXDEV;
        return -1;
    }
    if (parts.empty())
        return openat(rootFolder, ".", flags | O_CLOEXEC, mode);
    Descriptor folder;
    for (size_t index = 0; index + 1 < parts.size(); ++index) {
        const int next = OpenFolderStep(folder.Get() >= 0 ? folder.Get() : rootFolder, parts[index], missing);
        if (next < 0)
            return -1;
        folder.Reset(next);
    }
    const int last = folder.Get() >= 0 ? folder.Get() : rootFolder;
    if (missing == MissingFolders::Create && (flags & O_DIRECTORY) && mkdirat(last, parts.back().c_str(), 0777) != 0
        && errno != EEXIST)
        return -1;
    return OpenPart(last, parts.back(), flags, mode);
}

int Sandbox_OpenIn(const std::string& folder, std::string_view rest, int flags, mode_t mode)
{
    const Descriptor root(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (root.Get() < 0)
        return -1;
    const int descriptor = Sandbox_OpenBeneath(root.Get(), rest, flags, mode);
    // Whatever the kernel answered (ELOOP, EXDEV, or EAGAIN when a rename raced the lookup), a link
    // on the way is the reason to give.
    if (descriptor < 0)
        ReportLink(folder, rest);
    return descriptor;
}

int Sandbox_OpenPath(const std::string& fullPath, int flags, mode_t mode)
{
    std::string rest;
    const std::string root = Sandbox_AreaRootOf(fullPath, &rest);
    if (root.empty())
        return open(fullPath.c_str(), flags | O_CLOEXEC, mode);
    return Sandbox_OpenIn(root, rest, flags, mode);
}

int Sandbox_OpenFolderForSave(const std::string& fullFolderPath)
{
    std::string rest;
    const std::string root = Sandbox_AreaRootOf(fullFolderPath, &rest);
    const std::string& start = root.empty() ? fullFolderPath : root;
    if (!CreateFolderTree(start))
        return -1;
    const Descriptor folder(open(start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        return -1;
    return Sandbox_WalkBeneath(folder.Get(), rest, O_RDONLY | O_DIRECTORY, 0, MissingFolders::Create);
}

int Sandbox_OpenForReading(const std::string& fullPath)
{
    return Sandbox_OpenPath(fullPath, O_RDONLY | O_NONBLOCK | O_NOCTTY);
}

bool Sandbox_IsRegularFile(int descriptor)
{
    struct stat status;
    return descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

namespace {

// The length of a regular file within the limit; -1, with a line on standard error naming path,
// otherwise.
int64_t WholeFileLength(int descriptor, const char* path, int64_t limit)
{
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fprintf(stderr, "Error! '%s' is not a regular file; not reading it.\n", path);
        return -1;
    }
    if (status.st_size > limit) {
        std::fprintf(
            stderr, "Error! '%s' is larger than %lld bytes; not reading it.\n", path, static_cast<long long>(limit));
        return -1;
    }
    return status.st_size;
}

bool ReadFromStart(int descriptor, const char* path, char* into, size_t length)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t read = pread(descriptor, into + done, length - done, static_cast<off_t>(done));
        if (read < 0 && errno == EINTR)
            continue;
        // A short read is a failure: half a file must not pass for the whole one.
        if (read <= 0) {
            std::fprintf(stderr, "Error! '%s' could not be read whole.\n", path);
            return false;
        }
        done += static_cast<size_t>(read);
    }
    return true;
}

}  // namespace

char* Sandbox_ReadWholeFile(int descriptor, const char* path, int64_t limit, int* size)
{
    const int64_t length = WholeFileLength(descriptor, path, limit);
    if (length < 0)
        return nullptr;
    auto* block = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(length) + 1));
    if (!block)
        return nullptr;
    if (!ReadFromStart(descriptor, path, block, static_cast<size_t>(length))) {
        MEM_FREE(block);
        return nullptr;
    }
    block[length] = 0;
    if (size)
        *size = static_cast<int>(length);
    return block;
}

std::shared_ptr<MappedFile> Sandbox_MapWholeFile(int descriptor, const char* path, int64_t limit)
{
    const int64_t length = WholeFileLength(descriptor, path, limit);
    return length > 0 ? MappedFile::Map(descriptor, static_cast<size_t>(length)) : nullptr;
}

bool Sandbox_ReadWholeFileInto(int descriptor, const char* path, int64_t limit, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    const int64_t length = WholeFileLength(descriptor, path, limit);
    if (length < 0)
        return false;
    bytes->resize(static_cast<size_t>(length));
    if (ReadFromStart(descriptor, path, reinterpret_cast<char*>(bytes->data()), bytes->size()))
        return true;
    bytes->clear();
    return false;
}
