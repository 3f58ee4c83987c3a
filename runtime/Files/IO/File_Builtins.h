#pragma once
// The file built-ins: text files read and written line by line, binary files byte by byte, whole
// files and folders, the search over both areas, file-name texts, and the command-line parameters
// and environment. Every name goes through the sandbox's mapping; every open file is a LoadSaveFile,
// so nothing reaches the disk before a file opened for writing is closed (and then through a
// temporary renamed over the target).
//
// Text handles and binary handles are two numberings, each 1 to 31; a new handle is the lowest free
// one. The search keeps one list for the whole program.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

constexpr int FILE_HANDLE_COUNT = 32;
constexpr const char* FILE_ERROR_TOO_MANY = "Cannot open another file (maximum exceeded).";

// (name, argument count, function) in registration order.
#define FILE_TEXT_BUILTINS(X)                                                                                          \
    X("file_text_open_read", 1, F_FileTextOpenRead)                                                                    \
    X("file_text_open_write", 1, F_FileTextOpenWrite)                                                                  \
    X("file_text_open_append", 1, F_FileTextOpenAppend)                                                                \
    X("file_text_open_from_string", 1, F_FileTextOpenFromString)                                                       \
    X("file_text_close", 1, F_FileTextClose)                                                                           \
    X("file_text_read_string", 1, F_FileTextReadString)                                                                \
    X("file_text_read_real", 1, F_FileTextReadReal)                                                                    \
    X("file_text_readln", 1, F_FileTextReadln)                                                                         \
    X("file_text_eof", 1, F_FileTextEof)                                                                               \
    X("file_text_eoln", 1, F_FileTextEoln)                                                                             \
    X("file_text_write_string", 2, F_FileTextWriteString)                                                              \
    X("file_text_write_real", 2, F_FileTextWriteReal)                                                                  \
    X("file_text_writeln", 1, F_FileTextWriteln)

#define FILE_BINARY_BUILTINS(X)                                                                                        \
    X("file_bin_open", 2, F_FileBinOpen)                                                                               \
    X("file_bin_rewrite", 1, F_FileBinRewrite)                                                                         \
    X("file_bin_close", 1, F_FileBinClose)                                                                             \
    X("file_bin_position", 1, F_FileBinPosition)                                                                       \
    X("file_bin_size", 1, F_FileBinSize)                                                                               \
    X("file_bin_seek", 2, F_FileBinSeek)                                                                               \
    X("file_bin_read_byte", 1, F_FileBinReadByte)                                                                      \
    X("file_bin_write_byte", 2, F_FileBinWriteByte)

#define FILE_SYSTEM_BUILTINS(X)                                                                                        \
    X("file_exists", 1, F_FileExists)                                                                                  \
    X("file_delete", 1, F_FileDelete)                                                                                  \
    X("file_rename", 2, F_FileRename)                                                                                  \
    X("file_copy", 2, F_FileCopy)                                                                                      \
    X("directory_exists", 1, F_DirectoryExists)                                                                        \
    X("directory_create", 1, F_DirectoryCreate)                                                                        \
    X("directory_destroy", 1, F_DirectoryDestroy)                                                                      \
    X("file_find_first", 2, F_FileFindFirst)                                                                           \
    X("file_find_next", 0, F_FileFindNext)                                                                             \
    X("file_find_close", 0, F_FileFindClose)                                                                           \
    X("file_attributes", 2, F_FileAttributes)                                                                          \
    X("filename_name", 1, F_FilenameName)                                                                              \
    X("filename_path", 1, F_FilenamePath)                                                                              \
    X("filename_dir", 1, F_FilenameDir)                                                                                \
    X("filename_drive", 1, F_FilenameDrive)                                                                            \
    X("filename_ext", 1, F_FilenameExt)                                                                                \
    X("filename_change_ext", 2, F_FilenameChangeExt)

#define FILE_PARAMETER_BUILTINS(X)                                                                                     \
    X("parameter_count", 0, F_ParameterCount)                                                                          \
    X("parameter_string", 1, F_ParameterString)                                                                        \
    X("environment_get_variable", 1, F_EnvironmentGetVariable)

FILE_TEXT_BUILTINS(FUNCTION_DECLARE_BUILTIN)
FILE_BINARY_BUILTINS(FUNCTION_DECLARE_BUILTIN)
FILE_SYSTEM_BUILTINS(FUNCTION_DECLARE_BUILTIN)
FILE_PARAMETER_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the file, INI, JSON, CSV and zip built-ins in family order, after emptying both handle
// tables (anything a previous pass left open is dropped unsaved).
void File_InitFunctions();
// Game end: every file still open for writing, text or binary, is saved and every entry freed.
void File_FreeAll();

// ---- The tables' own clean-up, for the two above ----
// Closes every handle; with save, files open for writing are saved first.
void FileText_CloseAll(bool save);
void FileBinary_CloseAll(bool save);

struct LoadSaveFile;
// Frees a table's file; with save, a file open for writing is saved first, and a save that fails
// puts "ERROR!!! :: Failed to save file: <name>" on the console.
void File_CloseTableFile(LoadSaveFile* file, const char* name, bool save);

// ---- Runtime services ----
int Parameter_Count();
// A new memory-manager copy of parameter index, or null outside 0 .. count - 1.
void Parameter_Get(char** out, int index);
// The attributes of the save-area file, else of the bundle-area file, masked with 0x37: read-only 1,
// hidden 2 (a name starting with '.'), folder 16; 0 when neither exists.
int File_GetAttributes(const char* name);
