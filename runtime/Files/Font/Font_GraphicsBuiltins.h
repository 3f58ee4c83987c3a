#pragma once
// The font built-ins of the graphics family: a font described as a struct, its texture and UVs, a
// glyph made ready in the cache, and the SDF switches of TrueType fonts.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define FONT_GRAPHICS_BUILTINS(X)                                                                                      \
    X("font_get_info", 1, F_FontGetInfo)                                                                               \
    X("font_get_uvs", 2, F_FontGetUvs)                                                                                 \
    X("font_get_texture", 1, F_FontGetTexture)                                                                         \
    X("font_cache_glyph", 2, F_FontCacheGlyph)                                                                         \
    X("font_enable_sdf", 2, F_FontEnableSdf)                                                                           \
    X("font_get_sdf_enabled", 1, F_FontGetSdfEnabled)                                                                  \
    X("font_sdf_spread", 2, F_FontSdfSpread)                                                                           \
    X("font_get_sdf_spread", 1, F_FontGetSdfSpread)

FONT_GRAPHICS_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void FontGraphics_InitFunctions();
