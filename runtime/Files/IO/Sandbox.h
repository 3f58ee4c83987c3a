#pragma once
// The file sandbox: every file name from a script or runtime module is mapped into the bundle area
// (the program's own folder, read only) or the save area (a per-user folder, read and written)
// before the system sees it. Paths outside both are refused unless the sandbox is switched off or a
// file dialog or extension granted them. Names may use '/' or '\' as separators. Folder prefixes
// match only on a separator boundary, and grants compare exactly (the file system is case-sensitive).
// Below an area no link is followed and only regular files are read (SandboxOpen.h).

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Files/IO/SandboxOpen.h"

// ---- Allow lists ----

struct AllowedPath {
    AllowedPath* next;
    std::string path;  // full path, '/' separators
    bool folder;       // grants everything below the path, else the one file
};

void AllowedPaths_Add(AllowedPath** list, const char* path, bool folder);
bool AllowedPaths_HasFolderFor(const AllowedPath* list, const char* path);
bool AllowedPaths_Contains(const AllowedPath* list, const char* path);

// ---- Areas ----

struct SandboxState {
    std::string programFolder;           // root of the bundle area, ends in '/'; the program's folder when empty
    std::string saveFolder;              // root of the save area, ends in '/'; the project's once the header is read
    bool saveFolderByProgram = false;    // saveFolder was worked out from the executable's name, not chosen
    std::string workingDirectory;        // folder of the game data as given, ends in '/'; empty while unset
    bool sandboxOff = false;             // paths outside the areas are used as they are
    bool saveFolderUnavailable = false;  // no home folder was found: reported once, nothing is saved
    AllowedPath* readList = nullptr;
    AllowedPath* writeList = nullptr;
};

// The process's one sandbox; the lists only grow while the program runs.
SandboxState& Sandbox_State();
// ${XDG_DATA_HOME:-~/.local/share}/<project name>/, the home folder taken from the password database
// when HOME is unset or empty; empty when there is no home folder at all.
std::string Sandbox_SaveFolderFor(const char* projectName);
// True when the save folder was set for the sandbox (by an embedder or a test) rather than worked out.
bool Sandbox_SaveFolderChosen();
// The save folder named after the executable: the save area while no project name is known, and
// where earlier builds kept every save.
std::string Sandbox_ProgramSaveFolder();
// The same choice over given values (each may be null): an absolute data home, else an absolute home,
// else an absolute home from the password database, else none.
std::string Sandbox_SaveFolderFrom(
    const char* dataHome, const char* home, const char* passwordHome, const char* projectName);
// The name made absolute against the current directory, '\' turned to '/', "." and ".." folded.
std::string Sandbox_FullPath(const char* name);
// The outermost area root (program folder, save folder, granted folder) that holds the full path,
// ending in '/', and in rest the part below it; empty when no area holds it.
std::string Sandbox_AreaRootOf(const std::string& fullPath, std::string* rest);
// True when the full path is the save folder or lies below it.
bool Sandbox_IsInSaveArea(const std::string& fullPath);

// ---- Mapping: out receives the mapped path, or an empty text when refused or when it does not
// fit in size bytes; -1 for a null name (and for an empty name in the save area), else 0. ----

int LoadSave_BundlePath(char* out, int size, const char* name);
// A refused name is an operation refused, and the console hears of it.
int LoadSave_SavePath(char* out, int size, const char* name);
// The same mapping for a look that is no operation (does the save area hold the name?): a refused
// name maps to an empty text without a word.
int LoadSave_ProbeSavePath(char* out, int size, const char* name);
// The path a read of the name uses: a granted path as it is, else the save-area file when it
// exists, else the bundle-area file when it exists; false when none exists.
bool LoadSave_ResolveReadPath(char* out, int size, const char* name);

// ---- Whole files of the two areas ----

bool LoadSave_BundleFileExists(const char* name);
bool LoadSave_SaveFileExists(const char* name);
// The whole file in a new memory-manager block of length + 1 bytes ending in NUL, or null; a file
// larger than limit bytes is not read.
char* LoadSave_ReadBundleFile(const char* name, int* size, int64_t limit = SANDBOX_FILE_LIMIT);
char* LoadSave_ReadSaveFile(const char* name, int* size, int64_t limit = SANDBOX_FILE_LIMIT);
// The same reads into bytes, sized to the file (a large file copied nowhere else); false, with bytes
// empty, where those give null.
bool LoadSave_ReadBundleFileInto(const char* name, std::vector<uint8_t>* bytes, int64_t limit = SANDBOX_FILE_LIMIT);
bool LoadSave_ReadSaveFileInto(const char* name, std::vector<uint8_t>* bytes, int64_t limit = SANDBOX_FILE_LIMIT);
// The same files mapped copy-on-write instead (Sandbox_MapWholeFile); null where those give false,
// and for an empty file or a failed mapping.
std::shared_ptr<MappedFile> LoadSave_MapBundleFile(const char* name, int64_t limit = SANDBOX_FILE_LIMIT);
std::shared_ptr<MappedFile> LoadSave_MapSaveFile(const char* name, int64_t limit = SANDBOX_FILE_LIMIT);
// Writes a temporary file beside the target, renames it over the target and syncs the folder, so a
// failed write never leaves a half-written file; false when any step fails. Temporaries that an
// interrupted save left in that folder are removed.
bool LoadSave_WriteSaveFile(const char* name, const void* data, int size);
// A save written piece by piece, as LoadSave_WriteSaveFile writes: Open maps the name into the save
// area and makes a temporary beside the target, Write appends to it, Commit renames it over the
// target and syncs the folder. A writer that is destroyed (or reopened) without a Commit removes its
// temporary, so the target keeps what it held. Each step is false once any step failed.
class SandboxSaveWriter {
public:
    SandboxSaveWriter() = default;
    ~SandboxSaveWriter();
    SandboxSaveWriter(const SandboxSaveWriter&) = delete;
    SandboxSaveWriter& operator=(const SandboxSaveWriter&) = delete;

    bool Open(const char* name);
    bool Write(const void* data, size_t size);
    // Renames the temporary over the target. A durable commit first syncs the file, then the folder,
    // and clears temporaries earlier saves left there; a batch of saves may leave that to one sync
    // of its own at its end (`Sandbox_SyncFolder`).
    bool Commit(bool durable = true);

private:
    void Abandon();

    int m_folder = -1;
    int m_file = -1;
    std::string m_target;
    std::string m_name;
    std::string m_temporary;
};
// True when a save of the name could start now: the sandbox maps it to a writable place, its folder
// is there or can be made (it is made), a temporary can be created there (and is removed again),
// and no folder has the target's name. A refusal is reported as a failed save would be.
bool LoadSave_CanWriteSaveFile(const char* name);
// Brings every file of the mapped folder's file system to the disk; false when it cannot.
bool Sandbox_SyncFolder(const char* name);
bool LoadSave_DeleteSaveFile(const char* name);
// Receives the whole file (null when it could not be read; the callee then owns the block, freed
// with MEM_FREE), its size and the caller's pointer, on a job-worker thread.
using LoadSaveReadCallback = void (*)(char* data, int size, void* user);
// Maps the name into the bundle area now and reads it on the job-worker pool; false for a null name
// or callback, or when no worker takes the job.
bool LoadSave_ReadBundleFileAsync(const char* name, LoadSaveReadCallback callback, void* user);

// ---- Temporary files of saves: a short name of their own, whatever the target's length ----

// ".krl_save_<process>_<count>.tmp", a new count on every call.
std::string Sandbox_SaveTemporaryName();
// True only for names of exactly that form.
bool Sandbox_IsSaveTemporaryName(std::string_view name);

// ---- Unmapped helpers (full paths) ----

// The stdio modes "r", "w", "a" with '+' and 'b'; only a regular file is opened.
FILE* LoadSave_OpenFile(const char* path, const char* mode);
// True for a regular file.
bool LoadSave_FileExists(const char* path);
char* LoadSave_ReadFile(const char* path, int* size, int64_t limit = SANDBOX_FILE_LIMIT);
bool LoadSave_ReadFileInto(const char* path, std::vector<uint8_t>* bytes, int64_t limit = SANDBOX_FILE_LIMIT);
std::shared_ptr<MappedFile> LoadSave_MapFile(const char* path, int64_t limit = SANDBOX_FILE_LIMIT);

// ---- The stdio-like file held in memory; it reaches the disk only when a writable file closes ----

class IBuffer;

struct LoadSaveFile {
    IBuffer* buffer;  // grow buffer, alignment 1, owned
    bool text;
    char* saveName;  // owned; null for a read-only file
    bool writable;
};

LoadSaveFile* LoadSave_FOpen(const char* name, const char* mode);
// Saves a writable file to its name and frees the file; false when the save failed.
bool LoadSave_FClose(LoadSaveFile* file);
int LoadSave_FRead(void* destination, int size, int count, LoadSaveFile* file);
int LoadSave_FWrite(const void* source, int size, int count, LoadSaveFile* file);
int LoadSave_FSeek(LoadSaveFile* file, int offset, int origin);
int LoadSave_FTell(LoadSaveFile* file);
bool LoadSave_FEof(LoadSaveFile* file);
int LoadSave_FGetc(LoadSaveFile* file);
bool LoadSave_FIsEoln(LoadSaveFile* file);
// The bytes from the read position to the end, for readers that scan ahead and then seek past what
// they took.
std::string_view LoadSave_FUnread(LoadSaveFile* file);
void LoadSave_FReadReal(LoadSaveFile* file, double* out);
int LoadSave_FPuts(LoadSaveFile* file, const char* text);
