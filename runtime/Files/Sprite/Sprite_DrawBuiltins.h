#pragma once
// The sprite drawing built-ins and the direct forms compiled scripts call. They pick the frame
// (rule A: a subimg of -1 takes the calling instance's image_index as it is; rule B: an integer subimg
// of exactly -1 takes floor(image_index)), check the sprite, refuse kinds a form cannot draw, and hand
// the work to the sprite's draw operations. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

void GR_Draw_Self(CInstance* self);
void GR_Draw_Sprite(CInstance* self, int sprite, float subimg, float x, float y);
void GR_Draw_Sprite_Ext(CInstance* self, int sprite, float subimg, float x, float y, float xscale, float yscale,
    float angle, int colour, float alpha);
void GR_Draw_Sprite_Part(
    CInstance* self, int sprite, int subimg, float left, float top, float width, float height, float x, float y);

#define SPRITE_DRAW_BUILTINS(X)                                                                                        \
    X("draw_self", 0, F_Draw_Self)                                                                                     \
    X("draw_sprite", 4, F_Draw_Sprite)                                                                                 \
    X("draw_sprite_ext", 9, F_Draw_Sprite_Ext)                                                                         \
    X("draw_sprite_general", 16, F_Draw_Sprite_General)                                                                \
    X("draw_sprite_part", 8, F_Draw_Sprite_Part)                                                                       \
    X("draw_sprite_part_ext", 12, F_Draw_Sprite_Part_Ext)                                                              \
    X("draw_sprite_pos", 11, F_Draw_Sprite_Pos)                                                                        \
    X("draw_sprite_stretched", 6, F_Draw_Sprite_Stretched)                                                             \
    X("draw_sprite_stretched_ext", 8, F_Draw_Sprite_Stretched_Ext)                                                     \
    X("draw_sprite_tiled", 4, F_Draw_Sprite_Tiled)                                                                     \
    X("draw_sprite_tiled_ext", 8, F_Draw_Sprite_Tiled_Ext)

SPRITE_DRAW_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void SpriteDraw_InitFunctions();
