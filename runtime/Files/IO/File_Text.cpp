// The text-file built-ins and their handle table.

#include <cstdio>
#include <string>
#include <string_view>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Arguments.h"
#include "Files/IO/FileFolders.h"
#include "Files/IO/File_Builtins.h"
#include "Files/IO/Sandbox.h"
#include "Files/Value/Error.h"

namespace {

constexpr int PATH_SIZE = 1024;

enum class TextMode { Closed, Reading, Writing };

struct TextFile {
    std::string name;
    LoadSaveFile* file = nullptr;
    TextMode mode = TextMode::Closed;
};

TextFile s_texts[FILE_HANDLE_COUNT];

// The lowest free handle from 1; 0 (after raising the error) when all are in use. The result is
// set to -1 first, since the error may not return.
int TakeHandle(RValue& result)
{
    result = -1.0;
    for (int handle = 1; handle < FILE_HANDLE_COUNT; ++handle) {
        if (s_texts[handle].mode == TextMode::Closed)
            return handle;
    }
    Error_Raise("%s", FILE_ERROR_TOO_MANY);
    return 0;
}

void Open(RValue& result, int handle, const std::string& name, LoadSaveFile* file, TextMode mode)
{
    s_texts[handle] = TextFile{name, file, mode};
    result = static_cast<double>(handle);
}

void ReportFailedOpen(const char* name) { Runner_DebugOutput("ERROR!!! :: Failed to open file: %s\n", name); }

// The open file of the handle in the mode asked for; null, after raising the error, otherwise.
LoadSaveFile* FileFor(RValue* args, TextMode mode)
{
    const int handle = WZGI32(args, 0);
    if (handle > 0 && handle < FILE_HANDLE_COUNT && s_texts[handle].mode == mode)
        return s_texts[handle].file;
    Error_Raise("%s", mode == TextMode::Reading ? "File is not opened for reading." : "File not opened for writing.");
    return nullptr;
}

// A copy of read bytes with the NUL a string value needs, in one buffer kept for every read: reading
// a file line by line makes no allocation per line besides the string value.
std::string& Scratch(std::string_view bytes)
{
    thread_local std::string scratch;
    scratch.assign(bytes);
    return scratch;
}

void Close(TextFile& entry, bool save)
{
    if (entry.mode == TextMode::Closed)
        return;
    File_CloseTableFile(entry.file, entry.name.c_str(), save);
    entry = TextFile{};
}

}  // namespace

void FileText_CloseAll(bool save)
{
    for (TextFile& entry : s_texts)
        Close(entry, save);
}

// ---- Opening ----

namespace {

// Opens the mapped path in the stream mode and takes the handle, or reports the path.
void OpenPath(RValue& result, int handle, const char* path, const char* streamMode, TextMode mode)
{
    LoadSaveFile* file = LoadSave_FOpen(path, streamMode);
    if (file == nullptr) {
        ReportFailedOpen(path);
        return;
    }
    Open(result, handle, path, file, mode);
}

}  // namespace

void F_FileTextOpenRead(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int handle = TakeHandle(result);
    if (handle == 0)
        return;
    const char* name = WZGS(args, 0);
    char path[PATH_SIZE];
    if (!LoadSave_ResolveReadPath(path, sizeof path, name)) {
        ReportFailedOpen(name);
        return;
    }
    OpenPath(result, handle, path, "rt", TextMode::Reading);
}

void F_FileTextOpenWrite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int handle = TakeHandle(result);
    if (handle == 0)
        return;
    const char* name = WZGS(args, 0);
    char path[PATH_SIZE];
    LoadSave_SavePath(path, sizeof path, name);
    File_CreateFolderFor(path);
    if (!LoadSave_CanWriteSaveFile(path)) {
        ReportFailedOpen(name);
        return;
    }
    Open(result, handle, path, LoadSave_FOpen(path, "w"), TextMode::Writing);
}

void F_FileTextOpenAppend(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int handle = TakeHandle(result);
    if (handle == 0)
        return;
    const char* name = WZGS(args, 0);
    char path[PATH_SIZE];
    LoadSave_SavePath(path, sizeof path, name);
    if (!LoadSave_CanWriteSaveFile(path)) {
        ReportFailedOpen(name);
        return;
    }
    // A file the program folder ships is appended to as a copy in the save area.
    if (!LoadSave_SaveFileExists(name) && LoadSave_BundleFileExists(name)) {
        int size = 0;
        char* bytes = LoadSave_ReadBundleFile(name, &size);
        const bool copied = bytes != nullptr && LoadSave_WriteSaveFile(path, bytes, size);
        MEM_FREE(bytes);
        // Without the copy the appended text alone would stand for the file.
        if (!copied) {
            ReportFailedOpen(name);
            return;
        }
    }
    File_CreateFolderFor(path);
    OpenPath(result, handle, path, "a+", TextMode::Writing);
}

void F_FileTextOpenFromString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int handle = TakeHandle(result);
    if (handle == 0)
        return;
    if (args[0].Kind() != VALUE_STRING) {
        Runner_DebugOutput("ERROR!!! :: wrong type for filename\n");
        return;
    }
    const char* text = RValue::GetText(&args[0]);
    const int length = text != nullptr ? static_cast<int>(std::string_view(text).size()) : 0;
    auto* buffer = new Buffer_Standard(length, buffer_grow, 1);
    buffer->WriteBytes(text, 1, length);
    buffer->position = 0;
    Open(result, handle, "FileFromString", new LoadSaveFile{buffer, true, nullptr, false}, TextMode::Reading);
}

void F_FileTextClose(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int handle = WZGI32(args, 0);
    if (handle < 1 || handle >= FILE_HANDLE_COUNT) {
        Error_Raise("Trying to close text file that has not been opened.");
        return;
    }
    Close(s_texts[handle], true);
}

// ---- Reading ----

void F_FileTextReadString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = FileFor(args, TextMode::Reading);
    if (file == nullptr)
        return;
    const std::string_view rest = LoadSave_FUnread(file);
    // The line end stays unread for eoln and readln.
    const std::string_view text = rest.substr(0, rest.find_first_of("\r\n"));
    LoadSave_FSeek(file, static_cast<int>(text.size()), buffer_seek_relative);
    std::string& scratch = Scratch(text);
    // A byte 0xFF is taken for the end of the file.
    std::erase(scratch, '\xFF');
    RValue::SetString(&result, scratch.c_str());
}

void F_FileTextReadReal(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = FileFor(args, TextMode::Reading);
    if (file == nullptr)
        return;
    double value = 0.0;
    LoadSave_FReadReal(file, &value);
    result = value;
}

void F_FileTextReadln(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = FileFor(args, TextMode::Reading);
    if (file == nullptr)
        return;
    const std::string_view rest = LoadSave_FUnread(file);
    const size_t lineFeed = rest.find('\n');
    const std::string_view line = rest.substr(0, lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1);
    LoadSave_FSeek(file, static_cast<int>(line.size()), buffer_seek_relative);
    RValue::SetString(&result, Scratch(line).c_str());
}

void F_FileTextEof(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (LoadSaveFile* file = FileFor(args, TextMode::Reading))
        result = LoadSave_FEof(file) ? 1.0 : 0.0;
}

void F_FileTextEoln(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (LoadSaveFile* file = FileFor(args, TextMode::Reading))
        result = LoadSave_FIsEoln(file) ? 1.0 : 0.0;
}

// ---- Writing ----

void F_FileTextWriteString(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (LoadSaveFile* file = FileFor(args, TextMode::Writing))
        LoadSave_FPuts(file, WZGS(args, 1));
}

void F_FileTextWriteReal(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = FileFor(args, TextMode::Writing);
    if (file == nullptr)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%g ", WZGR(args, 1));
    LoadSave_FPuts(file, text);
}

void F_FileTextWriteln(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (LoadSaveFile* file = FileFor(args, TextMode::Writing))
        LoadSave_FPuts(file, "\r\n");
}
