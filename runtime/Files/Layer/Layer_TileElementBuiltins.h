/*
 * Keeps the script names, argument counts and handler functions of the tile element built-ins in
 * one list, and declares the handlers from it. The list takes a macro as its parameter and applies
 * it to each row, so other code can expand the same rows into something else, such as a
 * registration table, without copying them. The handlers are defined in
 * Layer_TileElementBuiltins.cpp.
 */
#pragma once
// The layer tile built-ins: single free-standing tiles of the older tile model, a rectangle cut from a
// sprite's image. Every miss is silent except the missing layer of layer_tile_create, which writes a
// debug-console line. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// A row holds the script name, an argument count and the handler. The handlers check the count
// again themselves, so a changed count must be changed in both places; layer_tile_exists is listed
// with 2, while its handler accepts one or two. Every row but the last needs its closing
// backslash, or the macro ends early.
#define LAYER_TILE_ELEMENT_BUILTINS(X)                                                                                 \
    X("layer_tile_create", 8, F_Layer_Tile_Create)                                                                     \
    X("layer_tile_destroy", 1, F_Layer_Tile_Destroy)                                                                   \
    X("layer_tile_exists", 2, F_Layer_Tile_Exists)                                                                     \
    X("layer_tile_change", 2, F_Layer_Tile_Change)                                                                     \
    X("layer_tile_region", 5, F_Layer_Tile_Region)                                                                     \
    X("layer_tile_visible", 2, F_Layer_Tile_Visible)                                                                   \
    X("layer_tile_x", 2, F_Layer_Tile_X)                                                                               \
    X("layer_tile_y", 2, F_Layer_Tile_Y)                                                                               \
    X("layer_tile_xscale", 2, F_Layer_Tile_XScale)                                                                     \
    X("layer_tile_yscale", 2, F_Layer_Tile_YScale)                                                                     \
    X("layer_tile_blend", 2, F_Layer_Tile_Blend)                                                                       \
    X("layer_tile_alpha", 2, F_Layer_Tile_Alpha)                                                                       \
    X("layer_tile_get_sprite", 1, F_Layer_Tile_Get_Sprite)                                                             \
    X("layer_tile_get_region", 1, F_Layer_Tile_Get_Region)                                                             \
    X("layer_tile_get_visible", 1, F_Layer_Tile_Get_Visible)                                                           \
    X("layer_tile_get_x", 1, F_Layer_Tile_Get_X)                                                                       \
    X("layer_tile_get_y", 1, F_Layer_Tile_Get_Y)                                                                       \
    X("layer_tile_get_xscale", 1, F_Layer_Tile_Get_XScale)                                                             \
    X("layer_tile_get_yscale", 1, F_Layer_Tile_Get_YScale)                                                             \
    X("layer_tile_get_blend", 1, F_Layer_Tile_Get_Blend)                                                               \
    X("layer_tile_get_alpha", 1, F_Layer_Tile_Get_Alpha)

// Expands to one declaration per row, so a new row also needs a handler of the same name defined
// with the common built-in signature. FUNCTION_DECLARE_BUILTIN must already be defined here, which
// is why the includes come first.
LAYER_TILE_ELEMENT_BUILTINS(FUNCTION_DECLARE_BUILTIN)
