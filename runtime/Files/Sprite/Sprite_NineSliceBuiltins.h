#pragma once
// The built-ins that hand nine-slice settings to scripts: a new unattached object, a sprite's own
// object (made and attached when it has none), and attaching one to a sprite or detaching with -1.
// Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define SPRITE_NINESLICE_BUILTINS(X)                                                                                   \
    X("sprite_nineslice_create", 0, F_Sprite_NineSlice_Create)                                                         \
    X("sprite_get_nineslice", 1, F_Sprite_Get_NineSlice)                                                               \
    X("sprite_set_nineslice", 2, F_Sprite_Set_NineSlice)

SPRITE_NINESLICE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Sprite_RegisterNineSliceFunctions();
