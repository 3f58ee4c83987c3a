#pragma once
// The wildcard search of file_find_first over the save area, then the bundle area: one list of names
// for the whole program. Only folders and regular files are listed; links are not.

#include <string>
#include <vector>

constexpr int FILE_ATTRIBUTE_READ_ONLY = 1;
constexpr int FILE_ATTRIBUTE_HIDDEN = 2;
constexpr int FILE_ATTRIBUTE_FOLDER = 16;
constexpr int FILE_ATTRIBUTE_MASK = 0x37;

struct FileFindList {
    std::vector<std::string> names;
    size_t current = 0;
    bool active = false;
};

// Adds the names of the folder part of the mapped mask that match its last part ("*" and "?"
// wildcards; "*.*" matches every name), in name order. A folder is taken only when attributes has
// the folder bit; another entry when attributes has no other bit than the folder's, or shares one
// with the entry's.
void FileFind_Scan(FileFindList* list, const std::string& mappedMask, int attributes);
// Adds the name unless it is "." or "..", or already listed.
void FileFind_AddName(FileFindList* list, const std::string& name);
