#pragma once
// The tileset built-ins: a tileset's name and a struct describing its grid and animated tiles.
// Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define TILESET_BUILTINS(X)                                                                                            \
    X("tileset_get_name", 1, F_Tileset_Get_Name)                                                                       \
    X("tileset_get_info", 1, F_Tileset_Get_Info)

TILESET_BUILTINS(FUNCTION_DECLARE_BUILTIN)
