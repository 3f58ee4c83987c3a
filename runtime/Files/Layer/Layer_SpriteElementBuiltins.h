#pragma once
// The layer sprite built-ins: sprite elements, which put one sprite on a layer without an instance.
// Every miss is silent except the missing layer of layer_sprite_create. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define LAYER_SPRITE_BUILTINS(X)                                                                                       \
    X("layer_sprite_create", 4, F_Layer_Sprite_Create)                                                                 \
    X("layer_sprite_destroy", 1, F_Layer_Sprite_Destroy)                                                               \
    X("layer_sprite_exists", 2, F_Layer_Sprite_Exists)                                                                 \
    X("layer_sprite_get_id", 2, F_Layer_Sprite_Get_Id)                                                                 \
    X("layer_sprite_change", 2, F_Layer_Sprite_Change)                                                                 \
    X("layer_sprite_index", 2, F_Layer_Sprite_Index)                                                                   \
    X("layer_sprite_speed", 2, F_Layer_Sprite_Speed)                                                                   \
    X("layer_sprite_xscale", 2, F_Layer_Sprite_XScale)                                                                 \
    X("layer_sprite_yscale", 2, F_Layer_Sprite_YScale)                                                                 \
    X("layer_sprite_angle", 2, F_Layer_Sprite_Angle)                                                                   \
    X("layer_sprite_blend", 2, F_Layer_Sprite_Blend)                                                                   \
    X("layer_sprite_alpha", 2, F_Layer_Sprite_Alpha)                                                                   \
    X("layer_sprite_x", 2, F_Layer_Sprite_X)                                                                           \
    X("layer_sprite_y", 2, F_Layer_Sprite_Y)                                                                           \
    X("layer_sprite_get_sprite", 1, F_Layer_Sprite_Get_Sprite)                                                         \
    X("layer_sprite_get_index", 1, F_Layer_Sprite_Get_Index)                                                           \
    X("layer_sprite_get_speed", 1, F_Layer_Sprite_Get_Speed)                                                           \
    X("layer_sprite_get_xscale", 1, F_Layer_Sprite_Get_XScale)                                                         \
    X("layer_sprite_get_yscale", 1, F_Layer_Sprite_Get_YScale)                                                         \
    X("layer_sprite_get_angle", 1, F_Layer_Sprite_Get_Angle)                                                           \
    X("layer_sprite_get_blend", 1, F_Layer_Sprite_Get_Blend)                                                           \
    X("layer_sprite_get_alpha", 1, F_Layer_Sprite_Get_Alpha)                                                           \
    X("layer_sprite_get_x", 1, F_Layer_Sprite_Get_X)                                                                   \
    X("layer_sprite_get_y", 1, F_Layer_Sprite_Get_Y)

LAYER_SPRITE_BUILTINS(FUNCTION_DECLARE_BUILTIN)
