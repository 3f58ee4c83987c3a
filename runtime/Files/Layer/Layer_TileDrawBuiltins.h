#pragma once
// draw_tile and draw_tilemap, which draw anywhere during a draw event, and the forced draw depth that
// the room draw and these two use instead of a layer's or instance's own. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define LAYER_TILE_DRAW_BUILTINS(X)                                                                                    \
    X("draw_tile", 5, F_Draw_Tile)                                                                                     \
    X("draw_tilemap", 3, F_Draw_Tilemap)                                                                               \
    X("layer_force_draw_depth", 2, F_Layer_Force_Draw_Depth)                                                           \
    X("layer_is_draw_depth_forced", 0, F_Layer_Is_Draw_Depth_Forced)                                                   \
    X("layer_get_forced_depth", 0, F_Layer_Get_Forced_Depth)

LAYER_TILE_DRAW_BUILTINS(FUNCTION_DECLARE_BUILTIN)
