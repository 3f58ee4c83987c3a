#pragma once
// The texture side of sprites and tilesets for scripts: a frame's or a tileset's texture value,
// texture sizes and coordinates, the global texture scale, and sprite_get_info (Sprite_InfoBuiltin.cpp),
// which describes a sprite with its frames' page entries. A texture value is a pointer value holding a
// texture number or, for a texture-page entry, that entry's handle (Graphics_PageEntryHandles.h). Main
// thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define SPRITE_TEXTURE_BUILTINS(X)                                                                                     \
    X("sprite_get_texture", 2, F_Sprite_Get_Texture)                                                                   \
    X("sprite_get_uvs", 2, F_Sprite_Get_Uvs)                                                                           \
    X("texture_get_width", 1, F_Texture_Get_Width)                                                                     \
    X("texture_get_height", 1, F_Texture_Get_Height)                                                                   \
    X("texture_get_uvs", 1, F_Texture_Get_Uvs)                                                                         \
    X("texture_global_scale", 1, F_Texture_Global_Scale)                                                               \
    X("sprite_get_info", 1, F_Sprite_Get_Info)

SPRITE_TEXTURE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registered with the layer family, whose list names them.
#define TILESET_TEXTURE_BUILTINS(X)                                                                                    \
    X("tileset_get_texture", 1, F_Tileset_Get_Texture)                                                                 \
    X("tileset_get_uvs", 1, F_Tileset_Get_Uvs)

TILESET_TEXTURE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void SpriteTexture_InitFunctions();
