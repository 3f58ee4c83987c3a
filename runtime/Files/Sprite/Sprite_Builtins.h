/*
 * Keeps the sprite built-ins as macro tables of script name, argument count and handler, and
 * expands them here to declare the handlers. Sprite_RegisterFunctions expands the same tables to
 * pass the rows to Function_Add, so declarations and registrations come from one list.
 */
#pragma once
// The sprite table's built-ins that scripts use to add, test, measure, copy, merge, replace and delete
// sprites, and (second-generation data only) to read and set their playback speed. Reals throughout; -1
// for a sprite that does not exist. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// A new row also needs a handler of the same name defined with the common built-in signature. The
// handlers ignore the count they are passed and read their arguments by position, so the number
// here must cover the highest one read: sprite_replace reads args 0 to 6, hence 7.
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
    X("sprite_merge", 2, F_Sprite_Merge)                                                                               \
    X("sprite_assign", 2, F_Sprite_Assign)                                                                             \
    X("sprite_set_alpha_from_sprite", 2, F_Sprite_Set_Alpha_From_Sprite)                                               \
    X("sprite_replace", 7, F_Sprite_Replace)

// These handlers share one lookup that prints a console line for a missing sprite; the two getters
// then give -1, and the setter changes nothing.
#define SPRITE_SPEED_BUILTINS(X)                                                                                       \
    X("sprite_set_speed", 3, F_Sprite_Set_Speed)                                                                       \
    X("sprite_get_speed_type", 1, F_Sprite_Get_Speed_Type)                                                             \
    X("sprite_get_speed", 1, F_Sprite_Get_Speed)

// Declares the handlers of both tables, whatever the loaded data.
SPRITE_BUILTINS(FUNCTION_DECLARE_BUILTIN)
SPRITE_SPEED_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Sprite_RegisterFunctions();
