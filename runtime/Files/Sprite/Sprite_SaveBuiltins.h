#pragma once
// The sprite built-ins that write frames as PNG files in the save area. They need frame bitmaps
// (sprites made at run time or duplicated); without them the debug console says so and nothing is
// written. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define SPRITE_SAVE_BUILTINS(X)                                                                                        \
    X("sprite_save", 3, F_Sprite_Save)                                                                                 \
    X("sprite_save_strip", 2, F_Sprite_Save_Strip)

SPRITE_SAVE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Sprite_RegisterSaveFunctions();
