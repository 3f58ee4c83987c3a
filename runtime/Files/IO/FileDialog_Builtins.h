#pragma once
// The file-name dialog built-ins (FileDialog.h). A chosen path is granted to the sandbox: an opened
// file may be read, a saved one written, even outside the program and save folders. Cancelling gives
// "" and grants nothing. Keys and clicks made in the dialog are cleared so they do not reach the game.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define FILE_DIALOG_BUILTINS(X)                                                                                        \
    X("get_open_filename", 2, F_GetOpenFileName)                                                                       \
    X("get_open_filename_ext", 4, F_GetOpenFileNameExt)                                                                \
    X("get_save_filename", 2, F_GetSaveFileName)                                                                       \
    X("get_save_filename_ext", 4, F_GetSaveFileNameExt)

FILE_DIALOG_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void FileDialog_InitFunctions();
