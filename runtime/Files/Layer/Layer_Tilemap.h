#pragma once
// Tilemap elements and their cells as scripts reach them. A map's cell array always holds exactly
// width x height words: sizes whose product passes TILEMAP_CELL_LIMIT are refused with a runtime
// error and the map keeps its old size, so no cell built-in can read past it. Main thread only.

#include <cstdint>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Layer/Layer_Types.h"

// 64 Mi cells (256 MiB of words): far past any room, well inside 32 bits and the machine's memory.
constexpr int64_t TILEMAP_CELL_LIMIT = int64_t{1} << 26;

// True when a map of that size may be made: both sizes 0 or more and the cell count within the limit.
bool Tilemap_SizeFits(int64_t width, int64_t height);
// The cells, made the element's own first when they are a view of the loaded game data; null without.
uint32_t* Tilemap_WritableCells(CLayerTilemapElement& tilemap);
inline bool Tilemap_HasCells(const CLayerTilemapElement& tilemap)
{
    return tilemap.cells != nullptr && tilemap.width > 0 && tilemap.height > 0;
}

#define LAYER_TILEMAP_BUILTINS(X)                                                                                      \
    X("layer_tilemap_create", 6, F_Layer_Tilemap_Create)                                                               \
    X("layer_tilemap_destroy", 1, F_Layer_Tilemap_Destroy)                                                             \
    X("layer_tilemap_exists", 2, F_Layer_Tilemap_Exists)                                                               \
    X("layer_tilemap_get_id", 1, F_Layer_Tilemap_Get_Id)                                                               \
    X("tilemap_tileset", 2, F_Tilemap_Tileset)                                                                         \
    X("tilemap_get_tileset", 1, F_Tilemap_Get_Tileset)                                                                 \
    X("tilemap_x", 2, F_Tilemap_X)                                                                                     \
    X("tilemap_y", 2, F_Tilemap_Y)                                                                                     \
    X("tilemap_get_x", 1, F_Tilemap_Get_X)                                                                             \
    X("tilemap_get_y", 1, F_Tilemap_Get_Y)                                                                             \
    X("tilemap_get_width", 1, F_Tilemap_Get_Width)                                                                     \
    X("tilemap_get_height", 1, F_Tilemap_Get_Height)                                                                   \
    X("tilemap_set_width", 2, F_Tilemap_Set_Width)                                                                     \
    X("tilemap_set_height", 2, F_Tilemap_Set_Height)                                                                   \
    X("tilemap_get_tile_width", 1, F_Tilemap_Get_Tile_Width)                                                           \
    X("tilemap_get_tile_height", 1, F_Tilemap_Get_Tile_Height)                                                         \
    X("tilemap_get_frame", 1, F_Tilemap_Get_Frame)

#define LAYER_TILEMAP_CELL_BUILTINS(X)                                                                                 \
    X("tilemap_get", 3, F_Tilemap_Get)                                                                                 \
    X("tilemap_set", 4, F_Tilemap_Set)                                                                                 \
    X("tilemap_get_at_pixel", 3, F_Tilemap_Get_At_Pixel)                                                               \
    X("tilemap_set_at_pixel", 4, F_Tilemap_Set_At_Pixel)                                                               \
    X("tilemap_get_cell_x_at_pixel", 3, F_Tilemap_Get_Cell_X_At_Pixel)                                                 \
    X("tilemap_get_cell_y_at_pixel", 3, F_Tilemap_Get_Cell_Y_At_Pixel)                                                 \
    X("tilemap_clear", 2, F_Tilemap_Clear)                                                                             \
    X("tilemap_get_mask", 1, F_Tilemap_Get_Mask)                                                                       \
    X("tilemap_set_mask", 2, F_Tilemap_Set_Mask)                                                                       \
    X("tilemap_get_global_mask", 0, F_Tilemap_Get_Global_Mask)                                                         \
    X("tilemap_set_global_mask", 1, F_Tilemap_Set_Global_Mask)

LAYER_TILEMAP_BUILTINS(FUNCTION_DECLARE_BUILTIN)
LAYER_TILEMAP_CELL_BUILTINS(FUNCTION_DECLARE_BUILTIN)
