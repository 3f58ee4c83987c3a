#pragma once
// Folder and whole-file helpers over full paths (the sandbox's mapped paths). Like every open of the
// file layer they follow no link below an area root (SandboxOpen.h).

#include <string>

// The path exists and is a folder.
bool File_DirectoryExists(const char* path);
// The path exists and is a regular file.
bool File_IsPlainFile(const char* path);
// One folder; its parent must exist.
bool File_CreateDirectory(const char* path);
// The folder with all its missing parents; true when it exists afterwards. False for a null or empty
// path and for a relative single name.
bool File_CreateDirectoryTree(const char* path);
// Creates the folder of the path: the text before its last '\', else its last '/'. A path without
// either creates nothing.
void File_CreateFolderFor(const char* path);
// Deletes the folder and everything in it. Only a folder strictly inside the save area is touched,
// whatever the sandbox switch or the grants say; links inside are removed, never followed, and no
// link leads to the folder. Read-only files and folders go too. The first entry that cannot be
// deleted ends the walk with false (what was deleted stays deleted).
bool File_DeleteDirectoryTree(const char* path);
// 0 on success, else -1. A rename never replaces an existing target (as the system the runtime was
// made for does), and neither path passes through a link below an area.
int File_Rename(const char* oldPath, const char* newPath);
// The current folder in a new memory-manager block.
char* File_GetCurrentDirectory();

// The temporary folder: the environment's "temp", else "tmp", else TMPDIR, else "/tmp"; no
// separator is added. Read once at start-up.
void File_InitTempDirectory();
// A new memory-manager copy.
char* File_GetTempDirectory();

// ---- File-name texts (either separator) ----
// The drive part ("C:" and the like); empty when there is none, as on every path of this system.
std::string Filename_Drive(const char* path);
// From the last '.' to the end, dot included; empty when there is none.
std::string Filename_Ext(const char* path);
// The text after the last separator; the whole text when there is none.
std::string Filename_Name(const char* path);
