/*
 * Creates, deletes and renames folders and files by opening the containing folder through the
 * sandbox and then acting on one last name relative to that descriptor. SplitPath provides the two
 * halves, and each descriptor opened is closed again before the function returns. Deleting a tree
 * works from the inside out, since a folder can be removed only once it is empty. The temporary
 * folder is the one piece of shared state: File_InitTempDirectory sets it and
 * File_GetTempDirectory hands out copies. The Filename functions at the end work on text alone and
 * never touch the disk.
 */
#include "Files/IO/FileFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/Sandbox.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Support/Support_Various.h"
#include "Files/Value/String.h"

namespace {

// Already usable before File_InitTempDirectory has run.
std::string s_temporaryFolder = "/tmp";

// Opens the path's folder for O_PATH use beneath its area, or -1.
int OpenFolderPath(const std::string& path) { return Sandbox_OpenPath(path, O_PATH | O_DIRECTORY); }

// Splits a full path into its folder and last name; false for a path with no name.
bool SplitPath(const std::string& path, std::string* folder, std::string* name)
{
    // "/a/b" gives "/a" and "b", and "/b" gives "/" and "b". "/a/" has nothing after its last
    // separator and is refused, and so is a text without '/'.
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos || cut + 1 >= path.size())
        return false;
    *folder = cut == 0 ? "/" : path.substr(0, cut);
    *name = path.substr(cut + 1);
    return true;
}

// Gives the owner write permission on a folder found read-only, so its entries can go.
void MakeWritable(int folder)
{
    // Removing entries takes both write and search permission on the folder, so both bits are
    // added. A failure is not reported here; it shows when an entry cannot be deleted.
    struct stat status;
    if (fstat(folder, &status) == 0 && !(status.st_mode & S_IWUSR))
        fchmod(folder, status.st_mode | S_IWUSR | S_IXUSR);
}

// The names inside the open folder, "." and ".." left out; false when it cannot be listed.
bool ListNames(int folder, std::vector<std::string>* names)
{
    // Opens the folder a second time because closedir also closes the descriptor given to
    // fdopendir, and the caller still needs its own for the deletions.
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        // When fdopendir fails it has not taken over the descriptor, so it is closed here.
        if (listing >= 0)
            close(listing);
        return false;
    }
    // errno is cleared before each read: only readdir's own failure may count, not one left by the
    // allocations in between.
    bool listed = true;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(entries);
        if (entry == nullptr) {
            listed = errno == 0;
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names->emplace_back(entry->d_name);
    }
    closedir(entries);
    return listed;
}

// Deletes everything inside the open folder; a sub-folder is entered without following a link, any
// other entry (a link included) is unlinked.
bool DeleteContents(int folder)
{
    MakeWritable(folder);
    // All names are collected before the first deletion, so the folder does not change while it is
    // being read.
    std::vector<std::string> names;
    if (!ListNames(folder, &names))
        return false;
    for (const std::string& name : names) {
        struct stat status;
        // Without AT_SYMLINK_NOFOLLOW a link to a folder would count as a folder; this way it goes
        // to the unlink branch and its target stays untouched.
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (!S_ISDIR(status.st_mode)) {
            if (unlinkat(folder, name.c_str(), 0) != 0)
                return false;
            continue;
        }
        const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Each level of nesting keeps its own descriptor open until its contents are gone.
        const bool emptied = inner >= 0 && DeleteContents(inner);
        if (inner >= 0)
            close(inner);
        if (!emptied || unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0)
            return false;
    }
    return true;
}

}  // namespace

bool File_DirectoryExists(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    // O_DIRECTORY makes the open fail on anything that is not a folder, so success alone is the
    // answer.
    const int folder = OpenFolderPath(path);
    if (folder >= 0)
        close(folder);
    return folder >= 0;
}

bool File_IsPlainFile(const char* path) { return path != nullptr && LoadSave_FileExists(path); }

bool File_CreateDirectory(const char* path)
{
    std::string folder;
    std::string name;
    if (path == nullptr || !SplitPath(Sandbox_FullPath(path), &folder, &name))
        return false;
    const int parent = OpenFolderPath(folder);
    if (parent < 0)
        return false;
    // Fails when the name already exists, so an existing folder gives false here, unlike in
    // File_CreateDirectoryTree. The process's umask reduces the 0777.
    const bool made = mkdirat(parent, name.c_str(), 0777) == 0;
    close(parent);
    return made;
}

bool File_CreateDirectoryTree(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    const std::string given = path;
    // A relative single name has no parent to create it in.
    if (given.find_first_of("/\\") == std::string::npos)
        return false;
    // The sandbox creates the missing folders while opening the path; the descriptor is only proof
    // of success and is closed at once.
    const int folder = Sandbox_OpenFolderForSave(Sandbox_FullPath(path));
    if (folder >= 0)
        close(folder);
    return folder >= 0;
}

void File_CreateFolderFor(const char* path)
{
    // The returned text belongs to this function and is freed below even when it is empty. The
    // outcome of the creation is not passed on.
    char* folder = Filename_GetDirectory(path, false);
    if (folder != nullptr && folder[0] != '\0')
        File_CreateDirectoryTree(folder);
    MEM_FREE(folder);
}

bool File_DeleteDirectoryTree(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    const std::string full = Sandbox_FullPath(path);
    const std::string& save = Sandbox_State().saveFolder;
    std::string folderPath;
    std::string name;
    // Strictly inside the save area: never the save folder itself, never anything outside it.
    if (!Sandbox_IsInSaveArea(full) || save.empty() || full.size() < save.size()
        || !SplitPath(full, &folderPath, &name))
        return false;
    // Kept open to the end, because the emptied folder is finally removed by its name in this
    // parent.
    const int parent = OpenFolderPath(folderPath);
    if (parent < 0)
        return false;
    // O_NOFOLLOW makes this fail when the last name is itself a link, so the call returns false
    // and the link stays.
    const int folder = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool deleted = folder >= 0 && DeleteContents(folder);
    if (folder >= 0)
        close(folder);
    deleted = deleted && unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
    close(parent);
    return deleted;
}

int File_Rename(const char* oldPath, const char* newPath)
{
    std::string oldFolder;
    std::string oldName;
    std::string newFolder;
    std::string newName;
    if (oldPath == nullptr || newPath == nullptr || !SplitPath(Sandbox_FullPath(oldPath), &oldFolder, &oldName)
        || !SplitPath(Sandbox_FullPath(newPath), &newFolder, &newName))
        return -1;
    // The second folder is opened only when the first succeeded, so a failure of either leaves
    // "to" at -1 and skips the rename. RENAME_NOREPLACE makes the check for an existing target
    // part of the rename itself, leaving no gap between the two.
    const int from = OpenFolderPath(oldFolder);
    const int to = from >= 0 ? OpenFolderPath(newFolder) : -1;
    const bool renamed = to >= 0 && renameat2(from, oldName.c_str(), to, newName.c_str(), RENAME_NOREPLACE) == 0;
    if (from >= 0)
        close(from);
    if (to >= 0)
        close(to);
    return renamed ? 0 : -1;
}

char* File_GetCurrentDirectory() { return String_Duplicate(Sandbox_FullPath(".").c_str()); }

void File_InitTempDirectory()
{
    // A variable that is set but empty is passed over: with "temp" empty and "tmp" holding
    // "/var/x", the folder is "/var/x".
    for (const char* name : {"temp", "tmp", "TMPDIR"}) {
        char* value = GetEnvironmentVariableUTF8(name);
        // Worked out before the value is freed, because it is needed again afterwards to end the
        // search.
        const bool set = value != nullptr && value[0] != '\0';
        if (set)
            s_temporaryFolder = value;
        MEM_FREE(value);
        if (set)
            return;
    }
    // Set again so that a repeated call does not keep a folder from an earlier environment.
    s_temporaryFolder = "/tmp";
}

char* File_GetTempDirectory() { return String_Duplicate(s_temporaryFolder.c_str()); }

// ---- File-name texts ----

std::string Filename_Drive(const char* path)
{
    if (path == nullptr)
        return {};
    // For an empty text the letter test fails on the terminator, so path[1] is not read.
    const bool letter = (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
    return letter && path[1] == ':' ? std::string(path, 2) : std::string();
}

std::string Filename_Ext(const char* path)
{
    // The whole text is searched, folders included: "a.tar.gz" gives ".gz" and "/some.dir/tiles"
    // gives ".dir/tiles".
    const char* dot = path != nullptr ? std::strrchr(path, '.') : nullptr;
    return dot != nullptr ? dot : "";
}

std::string Filename_Name(const char* path)
{
    if (path == nullptr)
        return {};
    // A path that ends in a separator gives an empty name.
    const char* separator = UTF8_FindLastOf(path, '\\', '/');
    return separator != nullptr ? separator + 1 : path;
}
