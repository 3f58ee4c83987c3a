#pragma once
// The tile word a tilemap cell holds: bits 0-18 the tile index (0: the empty tile), bit 28 mirror,
// bit 29 flip, bit 30 rotate. Bits 19-27 and 31 mean nothing; the setters keep them. Scripts hold
// words as reals: every built-in keeps the low 32 bits of the truncated number, and the setters
// answer the word as a signed 32-bit value.

#include <cstdint>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

constexpr uint32_t TILE_INDEX_MASK = 0x0007FFFFu;
constexpr uint32_t TILE_MIRROR = 0x10000000u;
constexpr uint32_t TILE_FLIP = 0x20000000u;
constexpr uint32_t TILE_ROTATE = 0x40000000u;

#define LAYER_TILE_BUILTINS(X)                                                                                         \
    X("tile_get_index", 1, F_Tile_Get_Index)                                                                           \
    X("tile_get_mirror", 1, F_Tile_Get_Mirror)                                                                         \
    X("tile_get_flip", 1, F_Tile_Get_Flip)                                                                             \
    X("tile_get_rotate", 1, F_Tile_Get_Rotate)                                                                         \
    X("tile_get_empty", 1, F_Tile_Get_Empty)                                                                           \
    X("tile_set_index", 2, F_Tile_Set_Index)                                                                           \
    X("tile_set_mirror", 2, F_Tile_Set_Mirror)                                                                         \
    X("tile_set_flip", 2, F_Tile_Set_Flip)                                                                             \
    X("tile_set_rotate", 2, F_Tile_Set_Rotate)                                                                         \
    X("tile_set_empty", 1, F_Tile_Set_Empty)

LAYER_TILE_BUILTINS(FUNCTION_DECLARE_BUILTIN)
