// The binary-file built-ins and their handle table.

#include <string>

#include "Files/Code/Arguments.h"
#include "Files/IO/FileFolders.h"
#include "Files/IO/File_Builtins.h"
#include "Files/IO/Sandbox.h"
#include "Files/Value/Error.h"

namespace {

constexpr int PATH_SIZE = 1024;

// The numbers a script passes as the second argument of the open call; they are compared with it
// unconverted.
enum BinaryMode { BINARY_READ = 0, BINARY_WRITE = 1, BINARY_READ_WRITE = 2 };

struct BinaryFile {
    // The mapped path, not the name the script gave, so a rewrite reopens the same place.
    std::string name;
    int mode = BINARY_READ;
    // Belongs to the entry from a successful open until Close hands it on to be freed.
    LoadSaveFile* file = nullptr;
    bool open = false;
};

// A script's handle is the index itself. Slot 0 stays unused because the search for a free slot
// starts at 1.
BinaryFile s_binaries[FILE_HANDLE_COUNT];

// The open entry of the handle; null, after raising the error, otherwise.
BinaryFile* EntryFor(RValue* args, const char* error)
{
    const int handle = WZGI32(args, 0);
    // The range is tested before the index is used, so 0, -1 and 32 are refused without reading
    // the table.
    if (handle > 0 && handle < FILE_HANDLE_COUNT && s_binaries[handle].open)
        return &s_binaries[handle];
    Error_Raise("%s", error);
    return nullptr;
}

BinaryFile* OpenEntryFor(RValue* args) { return EntryFor(args, "File is not opened."); }

void Close(BinaryFile& entry, bool save)
{
    if (!entry.open)
        return;
    // The name is needed for the failure message, so the entry is reset only afterwards. The reset
    // is what frees the slot for a later open.
    File_CloseTableFile(entry.file, entry.name.c_str(), save);
    entry = BinaryFile{};
}

}  // namespace

void FileBinary_CloseAll(bool save)
{
    for (BinaryFile& entry : s_binaries)
        Close(entry, save);
}

void F_FileBinOpen(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    int handle = 1;
    // With handles 1 and 3 open this stops at 2. With 1 to 31 all open it stops at 32, which is no
    // slot.
    while (handle < FILE_HANDLE_COUNT && s_binaries[handle].open)
        ++handle;
    if (handle == FILE_HANDLE_COUNT) {
        Error_Raise("%s", FILE_ERROR_TOO_MANY);
        return;
    }
    const char* name = WZGS(args, 0);
    const int mode = WZGI32(args, 1);
    char path[PATH_SIZE];
    // A name the read lookup does not find is mapped into the save area, where a new file has to
    // go.
    if (!LoadSave_ResolveReadPath(path, sizeof path, name))
        LoadSave_SavePath(path, sizeof path, name);
    if (mode != BINARY_READ)
        File_CreateFolderFor(path);
    const char* openMode = mode == BINARY_READ ? "rb" : mode == BINARY_WRITE ? "wb" : "rw";
    // A file that could never be saved is refused now, while the caller can still hear of it.
    const bool refused = mode != BINARY_READ && !LoadSave_CanWriteSaveFile(path);
    LoadSaveFile* file = refused ? nullptr : LoadSave_FOpen(path, openMode);
    if (file == nullptr) {
        Runner_DebugOutput("Error opening binary file %s\n", name);
        return;
    }
    s_binaries[handle] = BinaryFile{path, mode, file, true};
    result = static_cast<double>(handle);
}

void F_FileBinRewrite(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    BinaryFile* entry = EntryFor(args, "Trying to rewrite unopened file.");
    if (entry == nullptr)
        return;
    LoadSave_FClose(entry->file);
    entry->file = LoadSave_FOpen(entry->name.c_str(), "wb+");
    // The handle keeps its number but is now in write mode, so one opened for reading accepts
    // bytes from here on.
    entry->mode = BINARY_WRITE;
}

void F_FileBinClose(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (BinaryFile* entry = EntryFor(args, "Trying to close unopened file."))
        Close(*entry, true);
}

void F_FileBinPosition(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (BinaryFile* entry = OpenEntryFor(args))
        result = static_cast<double>(LoadSave_FTell(entry->file));
}

void F_FileBinSize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    BinaryFile* entry = OpenEntryFor(args);
    if (entry == nullptr)
        return;
    // The size is the offset at the end of the file, so the script's position is noted and put
    // back. Otherwise the next read or write would happen at the end.
    const int position = LoadSave_FTell(entry->file);
    LoadSave_FSeek(entry->file, 0, 2);
    result = static_cast<double>(LoadSave_FTell(entry->file));
    LoadSave_FSeek(entry->file, position, 0);
}

void F_FileBinSeek(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (BinaryFile* entry = OpenEntryFor(args))
        LoadSave_FSeek(entry->file, WZGI32(args, 1), 0);
}

void F_FileBinReadByte(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    BinaryFile* entry = OpenEntryFor(args);
    if (entry == nullptr)
        return;
    result = 0.0;
    unsigned char byte = 0;
    const bool reads = entry->mode == BINARY_READ || entry->mode == BINARY_READ_WRITE;
    // A handle in write mode and a read at the end are treated alike: the error is raised and the
    // result stays 0.
    if (!reads || LoadSave_FRead(&byte, 1, 1, entry->file) != 1) {
        Error_Raise("Error reading byte.");
        return;
    }
    result = static_cast<double>(byte);
}

void F_FileBinWriteByte(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    BinaryFile* entry = OpenEntryFor(args);
    // A handle in read mode drops the byte without raising an error.
    if (entry == nullptr || (entry->mode != BINARY_WRITE && entry->mode != BINARY_READ_WRITE))
        return;
    // Only the low eight bits are kept: 300 is 256 + 44 and writes 44, and -1 writes 255.
    const auto byte = static_cast<unsigned char>(WZGI32(args, 1) & 0xFF);
    LoadSave_FWrite(&byte, 1, 1, entry->file);
}
