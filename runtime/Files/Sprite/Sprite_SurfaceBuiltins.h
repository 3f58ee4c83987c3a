#pragma once
// Sprites made from what a surface shows: a new one-frame sprite, or one more frame on a sprite that has
// frame bitmaps. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define SPRITE_SURFACE_BUILTINS(X)                                                                                     \
    X("sprite_create_from_surface", 9, F_Sprite_Create_From_Surface)                                                   \
    X("sprite_add_from_surface", 8, F_Sprite_Add_From_Surface)

SPRITE_SURFACE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Sprite_RegisterSurfaceFunctions();
