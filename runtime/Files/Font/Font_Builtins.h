#pragma once
// The font built-ins: queries of the font table, deleting fonts, the anti-aliasing switch for added
// fonts, and making fonts from sprites and TrueType files (through the assets record until those
// makers exist). Queries of a missing font answer their fallback without a message.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define FONT_BUILTINS(X)                                                                                               \
    X("font_exists", 1, F_FontExists)                                                                                  \
    X("font_get_name", 1, F_FontGetName)                                                                               \
    X("font_get_fontname", 1, F_FontGetFontName)                                                                       \
    X("font_get_size", 1, F_FontGetSize)                                                                               \
    X("font_get_bold", 1, F_FontGetBold)                                                                               \
    X("font_get_italic", 1, F_FontGetItalic)                                                                           \
    X("font_get_first", 1, F_FontGetFirst)                                                                             \
    X("font_get_last", 1, F_FontGetLast)                                                                               \
    X("font_add_enable_aa", 1, F_FontAddEnableAa)                                                                      \
    X("font_add_get_enable_aa", 0, F_FontAddGetEnableAa)                                                               \
    X("font_add", 6, F_FontAdd)                                                                                        \
    X("font_add_sprite", 4, F_FontAddSprite)                                                                           \
    X("font_add_sprite_ext", 4, F_FontAddSpriteExt)                                                                    \
    X("font_replace_sprite", 5, F_FontReplaceSprite)                                                                   \
    X("font_replace_sprite_ext", 5, F_FontReplaceSpriteExt)                                                            \
    X("font_delete", 1, F_FontDelete)

FONT_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// The anti-aliasing switch read when a TrueType font is added (initially on).
bool Font_AddAntialias();
void Font_SetAddAntialias(bool antialias);
void Font_InitFunctions();
