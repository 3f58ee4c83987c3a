#pragma once
// Opening files of the sandbox areas on a hostile file system. An area root (program folder, save
// folder, granted folder) is opened as it is named, links included, because the user or the system
// chose it; below the root no link is followed and ".." never leaves it. Reads open with O_NONBLOCK
// and accept only regular files, so a FIFO or a device cannot block or feed the program for ever.
//
// Every function returns a descriptor (or -1 with errno set) that the caller closes.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MappedFile;

enum class MissingFolders { Fail, Create };

// rest is relative to the folder rootFolder refers to; empty names the folder itself. openat2 with
// RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS where the kernel has it, else Sandbox_WalkBeneath.
int Sandbox_OpenBeneath(int rootFolder, std::string_view rest, int flags, mode_t mode = 0);
// The same rule by a walk of one O_NOFOLLOW open per part; an absolute rest and "." and ".." parts
// are refused (EXDEV).
// With MissingFolders::Create the folders of the path are made as the walk meets them, and the last
// part too when flags hold O_DIRECTORY.
int Sandbox_WalkBeneath(int rootFolder, std::string_view rest, int flags, mode_t mode, MissingFolders missing);

// Opens rest below the folder, the folder's own path followed as it is. A refusal for a link below
// the folder names the link on the console.
int Sandbox_OpenIn(const std::string& folder, std::string_view rest, int flags, mode_t mode = 0);
// Opens a full path: below the area root that holds it without links, and a path outside every area
// (reached only with the sandbox off or through a file grant) as it is.
int Sandbox_OpenPath(const std::string& fullPath, int flags, mode_t mode = 0);
// The folder of a save, for writing inside it; missing folders are made, links below an area refused.
int Sandbox_OpenFolderForSave(const std::string& fullFolderPath);

// Whole files: texts and options are small, so a file past their limit is a mistake or an attack.
constexpr int64_t SANDBOX_FILE_LIMIT = INT32_MAX - 1;
constexpr int64_t SANDBOX_TEXT_LIMIT = 64 << 20;
constexpr int64_t SANDBOX_OPTIONS_LIMIT = 1 << 20;

// Opens a file for a whole read: read only, non-blocking, no controlling terminal.
int Sandbox_OpenForReading(const std::string& fullPath);
// True when the descriptor is a regular file.
bool Sandbox_IsRegularFile(int descriptor);
// Reads the whole regular file into a new memory-manager block of length + 1 bytes ending in NUL;
// null, with a line on standard error naming path, when it is not a regular file, is larger than
// limit or cannot be read whole. The descriptor stays open.
char* Sandbox_ReadWholeFile(int descriptor, const char* path, int64_t limit, int* size);
// The same read into bytes, sized to the file: a large file is then copied nowhere else. False, with
// bytes empty, where the block form gives null.
bool Sandbox_ReadWholeFileInto(int descriptor, const char* path, int64_t limit, std::vector<uint8_t>* bytes);
// The same file mapped copy-on-write instead of read; null where the reads refuse it, and for an
// empty file or a failed mapping (the caller may read it instead).
std::shared_ptr<MappedFile> Sandbox_MapWholeFile(int descriptor, const char* path, int64_t limit);
