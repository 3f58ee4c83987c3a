#pragma once
// The INI built-ins: one current INI file (or none) for the whole program, opened from a file or a
// text, changed in memory, and written back at its close, at the next open, or by the flush command
// (IniFile::SetValue), only when it changed and has a file name.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define INI_BUILTINS(X)                                                                                                \
    X("ini_open", 1, F_IniOpen)                                                                                        \
    X("ini_open_from_string", 1, F_IniOpenFromString)                                                                  \
    X("ini_close", 0, F_IniClose)                                                                                      \
    X("ini_read_string", 3, F_IniReadString)                                                                           \
    X("ini_read_real", 3, F_IniReadReal)                                                                               \
    X("ini_write_string", 3, F_IniWriteString)                                                                         \
    X("ini_write_real", 3, F_IniWriteReal)                                                                             \
    X("ini_key_exists", 2, F_IniKeyExists)                                                                             \
    X("ini_section_exists", 1, F_IniSectionExists)                                                                     \
    X("ini_key_delete", 2, F_IniKeyDelete)                                                                             \
    X("ini_section_delete", 1, F_IniSectionDelete)

INI_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Writes the current INI when it changed, and closes it (game end and a new registration).
void Ini_CloseCurrent();
