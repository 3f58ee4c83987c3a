/*
 * Keeps one table of the layer background functions that scripts can call and declares the C++
 * functions from it. A row holds the script name, the argument count and the function, and the
 * macro passed as X decides what the row turns into. The declarations and any other expansion of
 * the table therefore come from the same rows, and a new function needs a row here as well as a
 * body.
 */
#pragma once
// The layer background built-ins: making and finding a layer's background element and setting and
// reading each of its settings. An element that is missing, of another kind or without settings
// leaves the preset, silently. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// The count in a row agrees with the one the function itself checks: 2 for create, exists and the
// setters, 1 for the rest, so a change to one has to be made in both places. The names
// layer_background_sprite and layer_background_change share a function, and a wrong count under
// either is reported as layer_background_sprite(). A row added at the end needs a backslash on the
// row before it, or the macro stops there.
#define LAYER_BACKGROUND_BUILTINS(X)                                                                                   \
    X("layer_background_create", 2, F_Layer_Background_Create)                                                         \
    X("layer_background_destroy", 1, F_Layer_Background_Destroy)                                                       \
    X("layer_background_exists", 2, F_Layer_Background_Exists)                                                         \
    X("layer_background_get_id", 1, F_Layer_Background_Get_Id)                                                         \
    X("layer_background_visible", 2, F_Layer_Background_Visible)                                                       \
    X("layer_background_htiled", 2, F_Layer_Background_HTiled)                                                         \
    X("layer_background_vtiled", 2, F_Layer_Background_VTiled)                                                         \
    X("layer_background_stretch", 2, F_Layer_Background_Stretch)                                                       \
    X("layer_background_xscale", 2, F_Layer_Background_XScale)                                                         \
    X("layer_background_yscale", 2, F_Layer_Background_YScale)                                                         \
    X("layer_background_blend", 2, F_Layer_Background_Blend)                                                           \
    X("layer_background_alpha", 2, F_Layer_Background_Alpha)                                                           \
    X("layer_background_index", 2, F_Layer_Background_Index)                                                           \
    X("layer_background_speed", 2, F_Layer_Background_Speed)                                                           \
    X("layer_background_sprite", 2, F_Layer_Background_Sprite)                                                         \
    X("layer_background_change", 2, F_Layer_Background_Sprite)                                                         \
    X("layer_background_get_visible", 1, F_Layer_Background_Get_Visible)                                               \
    X("layer_background_get_htiled", 1, F_Layer_Background_Get_HTiled)                                                 \
    X("layer_background_get_vtiled", 1, F_Layer_Background_Get_VTiled)                                                 \
    X("layer_background_get_stretch", 1, F_Layer_Background_Get_Stretch)                                               \
    X("layer_background_get_xscale", 1, F_Layer_Background_Get_XScale)                                                 \
    X("layer_background_get_yscale", 1, F_Layer_Background_Get_YScale)                                                 \
    X("layer_background_get_blend", 1, F_Layer_Background_Get_Blend)                                                   \
    X("layer_background_get_alpha", 1, F_Layer_Background_Get_Alpha)                                                   \
    X("layer_background_get_index", 1, F_Layer_Background_Get_Index)                                                   \
    X("layer_background_get_speed", 1, F_Layer_Background_Get_Speed)                                                   \
    X("layer_background_get_sprite", 1, F_Layer_Background_Get_Sprite)

// Expands to one declaration per row. F_Layer_Background_Sprite is declared twice because two rows
// name it, which C++ allows for identical function declarations.
LAYER_BACKGROUND_BUILTINS(FUNCTION_DECLARE_BUILTIN)
