// The whole-file, folder and file-name built-ins.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/IO/FileFolders.h"
#include "Files/IO/File_Builtins.h"
#include "Files/IO/File_Find.h"
#include "Files/IO/Sandbox.h"
#include "Files/Support/Support_Various.h"

namespace {

constexpr int PATH_SIZE = 1024;
constexpr size_t COPY_BLOCK = 4096;

// An empty result means there is no path to work on; the callers that rename, create or delete
// test for it first.
std::string SavePathOf(const char* name)
{
    char path[PATH_SIZE];
    LoadSave_SavePath(path, sizeof path, name);
    return path;
}

std::string BundlePathOf(const char* name)
{
    char path[PATH_SIZE];
    LoadSave_BundlePath(path, sizeof path, name);
    return path;
}

// Streams the open source into the writer; false when a read or a write fails.
bool CopyStream(FILE* source, SandboxSaveWriter* writer)
{
    char block[COPY_BLOCK];
    size_t read = 0;
    // A file of 10000 bytes passes as blocks of 4096, 4096 and 1808.
    while ((read = std::fread(block, 1, sizeof block, source)) > 0) {
        if (!writer->Write(block, read))
            return false;
    }
    // fread gives 0 both at the end and on an error, so only ferror tells a whole copy from a
    // broken one.
    return std::ferror(source) == 0;
}

// The folder of the mapped path of a bare name found by the read resolution, with or without its
// separator; empty when the name is found nowhere.
std::string FolderOfFoundFile(const char* name, bool keepSeparator)
{
    char path[PATH_SIZE];
    if (!LoadSave_ResolveReadPath(path, sizeof path, name))
        return {};
    // The folder text is newly allocated, so it is copied into a string and freed before
    // returning.
    char* folder = Filename_GetDirectory(path, keepSeparator);
    std::string text = folder != nullptr ? folder : "";
    MEM_FREE(folder);
    return text;
}

// Both separators count because script names may use backslashes, as in "dir\file.chr".
bool EndsWithSeparator(const std::string& text) { return !text.empty() && (text.back() == '/' || text.back() == '\\'); }

void SetText(RValue& result, const std::string& text) { RValue::SetString(&result, text.c_str()); }

}  // namespace

// ---- Whole files ----

void F_FileExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = WZGS(args, 0);
    result = LoadSave_BundleFileExists(name) || LoadSave_SaveFileExists(name) ? 1.0 : 0.0;
}

void F_FileDelete(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = WZGS(args, 0);
    // The check comes first, so a file that exists only in the bundle area gives 0 and is left
    // alone.
    result = LoadSave_SaveFileExists(name) && LoadSave_DeleteSaveFile(name) ? 1.0 : 0.0;
}

void F_FileRename(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* oldName = WZGS(args, 0);
    // With no such file in the save area the result is not set at all, which differs from the 0 of
    // a failed rename.
    if (!LoadSave_SaveFileExists(oldName))
        return;
    const std::string from = SavePathOf(oldName);
    const std::string to = SavePathOf(WZGS(args, 1));
    // File_Rename reports success as 0, which is turned into the script's 1.
    result = !to.empty() && File_Rename(from.c_str(), to.c_str()) == 0 ? 1.0 : 0.0;
}

void F_FileCopy(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // This built-in counts the other way from its neighbours: 0 is success and -1 is failure, and
    // -1 stands until the commit succeeds.
    result = -1.0;
    const char* sourceName = WZGS(args, 0);
    const char* destinationName = WZGS(args, 1);
    char sourcePath[PATH_SIZE];
    LoadSave_ResolveReadPath(sourcePath, sizeof sourcePath, sourceName);
    const std::string destination = SavePathOf(destinationName);
    File_CreateFolderFor(destination.c_str());

    FILE* source = sourcePath[0] != '\0' ? LoadSave_OpenFile(sourcePath, "rb") : nullptr;
    int size = 0;
    // Tried only when no source file was opened, so the content comes either from the stream or
    // from this buffer, never both.
    char* bytes = source == nullptr ? LoadSave_ReadBundleFile(sourceName, &size) : nullptr;
    if (source == nullptr && bytes == nullptr) {
        Runner_DebugOutput("Unable to open source file %s\n", sourceName);
        return;
    }
    SandboxSaveWriter writer;
    // A destination that cannot be opened does not return at once, because the source and the
    // buffer still have to be released below.
    bool copied = writer.Open(destination.c_str());
    if (!copied)
        Runner_DebugOutput("Unable to open destination file %s\n", destinationName);
    else if (source != nullptr)
        copied = CopyStream(source, &writer);
    else
        copied = writer.Write(bytes, static_cast<size_t>(size));
    if (source != nullptr)
        std::fclose(source);
    MEM_FREE(bytes);
    // A copy that did not reach the disk whole is a failure: the destination keeps what it held.
    if (copied && writer.Commit())
        result = 0.0;
}

// ---- Folders ----

void F_DirectoryExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = WZGS(args, 0);
    // Either area is enough here, while creating and destroying folders work on the save path
    // alone.
    result = File_DirectoryExists(SavePathOf(name).c_str()) || File_DirectoryExists(BundlePathOf(name).c_str()) ? 1.0
                                                                                                                : 0.0;
}

void F_DirectoryCreate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string path = SavePathOf(WZGS(args, 0));
    result = !path.empty() && File_CreateDirectoryTree(path.c_str()) ? 1.0 : 0.0;
}

void F_DirectoryDestroy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const std::string path = SavePathOf(WZGS(args, 0));
    // An empty path names no folder and must not reach the recursive delete.
    if (!path.empty())
        File_DeleteDirectoryTree(path.c_str());
}

void F_FileAttributes(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The second argument is a mask: a read-only folder has 16 + 1 = 17, and asking 16 gives 16. A
    // missing file gives 0 for any mask.
    result = static_cast<double>(File_GetAttributes(WZGS(args, 0)) & WZGI32(args, 1));
}

// ---- File names ----

void F_FilenameName(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetText(result, Filename_Name(WZGS(args, 0)));
}

void F_FilenamePath(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = WZGS(args, 0);
    // An empty name ends here, before it could be looked up as a bare file name.
    if (name[0] == '\0') {
        SetText(result, "");
        return;
    }
    char* folder = Filename_GetDirectory(name, true);
    std::string path = folder != nullptr ? folder : "";
    MEM_FREE(folder);
    // A name without a folder part, such as "found.chr", takes the folder where the read lookup
    // finds the file. If it is found nowhere the text stays empty.
    if (path.empty())
        path = FolderOfFoundFile(name, true);
    // An existing backslash counts as the ending, so "dir\" does not become "dir\/".
    if (!path.empty() && !EndsWithSeparator(path))
        path += '/';
    SetText(result, path);
}

void F_FilenameDir(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = WZGS(args, 0);
    char* folder = Filename_GetDirectory(name, false);
    std::string path = folder != nullptr ? folder : "";
    MEM_FREE(folder);
    if (path.empty())
        path = FolderOfFoundFile(name, false);
    // The length test keeps the root: "/" stays "/" instead of becoming empty.
    if (path.size() > 1 && EndsWithSeparator(path))
        path.pop_back();
    SetText(result, path);
}

void F_FilenameDrive(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetText(result, Filename_Drive(WZGS(args, 0)));
}

void F_FilenameExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetText(result, Filename_Ext(WZGS(args, 0)));
}

void F_FilenameChangeExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string path = WZGS(args, 0);
    const std::string extension = WZGS(args, 1);
    const size_t dot = path.rfind('.');
    // The old dot goes with the old extension, so the new one must bring its own: "a.chr" with
    // "nam" gives "anam", with ".nam" it gives "a.nam".
    if (dot != std::string::npos)
        SetText(result, path.substr(0, dot) + extension);
    else if (!extension.empty() && extension[0] != '.')
        SetText(result, path + "." + extension);
    else
        SetText(result, path + extension);
}
