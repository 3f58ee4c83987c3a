// The working folder's '@' files.

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "Files/Run/Run_Main.h"

namespace {

// The folders and file name that '@' separates, or none when a part is empty, "." or "..": such a
// name could lead out of the folder.
bool SplitAtName(std::string_view name, std::vector<std::string>* parts)
{
    parts->clear();
    size_t start = 0;
    for (size_t at = name.find('@');; at = name.find('@', start)) {
        const std::string_view part
            = name.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        parts->emplace_back(part);
        if (at == std::string_view::npos)
            return true;
        start = at + 1;
    }
}

bool IsMovableFile(int folder, const char* name)
{
    struct stat status { };
    if (name[0] == '.' || fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) != 0;
}

// Creates the folder when missing; false when the name is taken by anything but a real folder.
bool EnsureFolder(int folder, const std::string& path)
{
    struct stat status { };
    if (fstatat(folder, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return S_ISDIR(status.st_mode);
    return mkdirat(folder, path.c_str(), 0777) == 0;
}

void MoveAtFile(int folder, const char* name)
{
    std::vector<std::string> parts;
    if (std::string_view(name).find('@') == std::string_view::npos || !SplitAtName(name, &parts))
        return;
    std::string path;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        path += parts[i];
        if (!EnsureFolder(folder, path))
            return;
        path += '/';
    }
    path += parts.back();
    renameat2(folder, name, folder, path.c_str(), RENAME_NOREPLACE);
}

}  // namespace

void Runner_SortAtFiles(const std::string& folder)
{
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing))
        names.emplace_back(entry->d_name);
    const int handle = dirfd(listing);
    for (const std::string& name : names) {
        if (IsMovableFile(handle, name.c_str()))
            MoveAtFile(handle, name.c_str());
    }
    closedir(listing);
}
