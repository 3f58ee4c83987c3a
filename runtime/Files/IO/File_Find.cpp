/*
 * Lists the names that fit a wildcard mask in the save area and then the bundle area, and works
 * out the attribute bits of a single path. The first-name call runs both scans at once and keeps
 * the names in one static list. The next-name call only moves an index through that list, so files
 * made or removed in between do not show. A new search or the close call empties it. The scan and
 * File_GetAttributes take their bits from the same helper.
 */
#include "Files/IO/File_Find.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/IO/File_Builtins.h"
#include "Files/IO/Sandbox.h"

namespace {

constexpr int PATH_SIZE = 1024;

FileFindList s_search;

// The attributes of an entry that is a folder or a regular file; -1 for anything else.
int AttributesOf(const struct stat& status, const std::string& name)
{
    if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode))
        return -1;
    int attributes = S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_FOLDER : 0;
    // This is the owner's write bit of the file mode, not a test of whether this process could
    // write.
    if (!(status.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READ_ONLY;
    if (!name.empty() && name[0] == '.')
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

bool Taken(int entryAttributes, int asked)
{
    if (entryAttributes & FILE_ATTRIBUTE_FOLDER)
        return (asked & FILE_ATTRIBUTE_FOLDER) != 0;
    // For a plain file with attributes 0, asking 16 leaves no other bit and takes it; asking 17
    // leaves bit 1, which it lacks, and refuses it.
    return (asked & ~FILE_ATTRIBUTE_FOLDER) == 0 || (asked & entryAttributes) != 0;
}

// The attributes of a full path beneath its area, or 0 when nothing (or a link) is there.
int AttributesOfPath(const std::string& path)
{
    if (path.empty())
        return -1;
    // O_PATH is enough for fstat and needs no read permission on the file itself.
    const int descriptor = Sandbox_OpenPath(path, O_PATH);
    struct stat status;
    const bool found = descriptor >= 0 && fstat(descriptor, &status) == 0;
    if (descriptor >= 0)
        close(descriptor);
    // Absence is -1 because 0 is a real answer: a visible, writable regular file. Without a '/'
    // rfind gives npos, and npos + 1 is 0, so the whole path is the name.
    return found ? AttributesOf(status, path.substr(path.rfind('/') + 1)) : -1;
}

void SetText(RValue& result, const std::string& text) { RValue::SetString(&result, text.c_str()); }

}  // namespace

void FileFind_AddName(FileFindList* list, const std::string& name)
{
    // A name present in both areas keeps the place the save area gave it.
    if (name == "." || name == ".." || std::find(list->names.begin(), list->names.end(), name) != list->names.end())
        return;
    list->names.push_back(name);
}

void FileFind_Scan(FileFindList* list, const std::string& mappedMask, int attributes)
{
    const size_t cut = mappedMask.rfind('/');
    if (mappedMask.empty() || cut == std::string::npos)
        return;
    // For a mask such as "/a*" the cut is at 0 and the part before it would be empty, so the root
    // is named outright.
    const std::string folderPath = cut == 0 ? "/" : mappedMask.substr(0, cut);
    std::string pattern = mappedMask.substr(cut + 1);
    // fnmatch would ask for a real dot in "*.*" and miss a name such as "README".
    if (pattern == "*.*")
        pattern = "*";
    const int folder = Sandbox_OpenPath(folderPath, O_RDONLY | O_DIRECTORY);
    DIR* entries = folder >= 0 ? fdopendir(folder) : nullptr;
    if (entries == nullptr) {
        // On success fdopendir takes over the descriptor and closedir releases it; only after a
        // failure must it be closed here.
        if (folder >= 0)
            close(folder);
        return;
    }
    std::vector<std::string> found;
    while (const dirent* entry = readdir(entries)) {
        struct stat status;
        // Without flags "*" also matches names that start with a dot. A link is examined itself,
        // not its target, so AttributesOf turns it down.
        if (fnmatch(pattern.c_str(), entry->d_name, 0) != 0
            || fstatat(dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const int entryAttributes = AttributesOf(status, entry->d_name);
        if (entryAttributes >= 0 && Taken(entryAttributes, attributes))
            found.emplace_back(entry->d_name);
    }
    closedir(entries);
    // readdir has no fixed order. Each scan sorts only its own names, so bundle names follow all
    // save names.
    std::sort(found.begin(), found.end());
    for (const std::string& name : found)
        FileFind_AddName(list, name);
}

int File_GetAttributes(const char* name)
{
    char path[PATH_SIZE];
    LoadSave_SavePath(path, sizeof path, name);
    int attributes = AttributesOfPath(path);
    // The bundle area is asked only when the save area has no such folder or regular file.
    if (attributes < 0) {
        LoadSave_BundlePath(path, sizeof path, name);
        attributes = AttributesOfPath(path);
    }
    return attributes < 0 ? 0 : attributes & FILE_ATTRIBUTE_MASK;
}

// ---- The built-ins ----

void F_FileFindFirst(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetText(result, "");
    s_search = FileFindList{};
    const char* mask = WZGS(args, 0);
    const int attributes = WZGI32(args, 1);
    char path[PATH_SIZE];
    LoadSave_SavePath(path, sizeof path, mask);
    FileFind_Scan(&s_search, path, attributes);
    LoadSave_BundlePath(path, sizeof path, mask);
    FileFind_Scan(&s_search, path, attributes);
    if (s_search.names.empty())
        return;
    s_search.active = true;
    SetText(result, s_search.names[0]);
}

void F_FileFindNext(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetText(result, "");
    // The index stops at the last name, so further calls keep giving the empty text. Testing
    // current + 1 avoids a subtraction that would wrap on an empty list.
    if (!s_search.active || s_search.current + 1 >= s_search.names.size())
        return;
    SetText(result, s_search.names[++s_search.current]);
}

void F_FileFindClose(RValue&, CInstance*, CInstance*, int, RValue*) { s_search = FileFindList{}; }
