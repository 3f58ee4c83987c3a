#pragma once
// The sprite table's built-ins that scripts use to add, test, measure, copy, merge and delete sprites. Reals
// throughout; -1 for a sprite that does not exist. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Function/Function_Registry.h"

#define SPRITE_BUILTINS(X)                                                                                             \
    X("sprite_exists", 1, F_Sprite_Exists)                                                                             \
    X("sprite_get_name", 1, F_Sprite_Get_Name)                                                                         \
    X("sprite_get_number", 1, F_Sprite_Get_Number)                                                                     \
    X("sprite_get_width", 1, F_Sprite_Get_Width)                                                                       \
    X("sprite_get_height", 1, F_Sprite_Get_Height)                                                                     \
    X("sprite_get_xoffset", 1, F_Sprite_Get_XOffset)                                                                   \
    X("sprite_get_yoffset", 1, F_Sprite_Get_YOffset)                                                                   \
    X("sprite_add", 6, F_Sprite_Add)                                                                                   \
    X("sprite_delete", 1, F_Sprite_Delete)                                                                             \
    X("sprite_duplicate", 1, F_Sprite_Duplicate)                                                                       \
    X("sprite_merge", 2, F_Sprite_Merge)

SPRITE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Sprite_RegisterFunctions();
