#pragma once
// The texture and texture-group built-ins: whether textures are ready, prefetching and flushing single
// textures or whole groups, preloading a texture (a number or a page entry's handle), a group's lists,
// loading and unloading groups, the loader's mode and the texture log level. A group is named by its exact
// name. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define TEXTURE_GROUP_BUILTINS(X)                                                                                      \
    X("texture_is_ready", 1, F_Texture_Is_Ready)                                                                       \
    X("texture_prefetch", 1, F_Texture_Prefetch)                                                                       \
    X("texture_flush", 1, F_Texture_Flush)                                                                             \
    X("texturegroup_get_textures", 1, F_TextureGroup_Get_Textures)                                                     \
    X("texturegroup_get_sprites", 1, F_TextureGroup_Get_Sprites)                                                       \
    X("texturegroup_get_fonts", 1, F_TextureGroup_Get_Fonts)                                                           \
    X("texturegroup_get_tilesets", 1, F_TextureGroup_Get_Tilesets)                                                     \
    X("texturegroup_load", -1, F_TextureGroup_Load)                                                                    \
    X("texturegroup_unload", 1, F_TextureGroup_Unload)                                                                 \
    X("texturegroup_get_status", 1, F_TextureGroup_Get_Status)                                                         \
    X("texturegroup_set_mode", -1, F_TextureGroup_Set_Mode)                                                            \
    X("texture_debug_messages", 1, F_Texture_Debug_Messages)

TEXTURE_GROUP_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Making a texture resident: registered with the graphics family, whatever the game data's generation.
#define TEXTURE_RESIDENCY_BUILTINS(X)                                                                                  \
    X("texture_preload", 1, F_Texture_Preload)                                                                         \
    X("texture_set_priority", 2, F_Texture_Set_Priority)

TEXTURE_RESIDENCY_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// The texture log level texture_debug_messages sets: 0 off; 1 textures of groups; 2 every texture.
int TextureLog_Level();
// "Texture flushed - ..." on the debug console while the level asks for it.
void TextureLog_Flushed(int texture);

// Registered for current-generation game data only.
void TextureGroup_InitFunctions();
void TextureResidency_InitFunctions();
