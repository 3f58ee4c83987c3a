/*
 * Keeps the script names, argument counts and handlers of the text built-ins in a single X-macro
 * list. The list is expanded here to declare the handlers and again in Text_InitFunctions to
 * register them, so the two can't drift apart. Adding a built-in takes one entry here and one
 * function definition.
 */
#pragma once
// The text built-ins: the draw_text family, string measuring and the text state (font and alignment).
// Strings may be any value: other kinds draw and measure their text form.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// Each entry is the script name, the argument count and the handler. Entries are registered from
// top to bottom. The colour and color spellings share one handler, so their counts must stay
// equal. A count has to be one more than the highest argument index its handler reads:
// draw_text_ext_colour reads up to index 9 and is registered with 10.
#define TEXT_BUILTINS(X)                                                                                               \
    X("draw_text", 3, F_DrawText)                                                                                      \
    X("draw_text_ext", 5, F_DrawTextExt)                                                                               \
    X("draw_text_colour", 8, F_DrawTextColour)                                                                         \
    X("draw_text_color", 8, F_DrawTextColour)                                                                          \
    X("draw_text_ext_colour", 10, F_DrawTextExtColour)                                                                 \
    X("draw_text_ext_color", 10, F_DrawTextExtColour)                                                                  \
    X("draw_text_transformed", 6, F_DrawTextTransformed)                                                               \
    X("draw_text_ext_transformed", 8, F_DrawTextExtTransformed)                                                        \
    X("draw_text_transformed_colour", 11, F_DrawTextTransformedColour)                                                 \
    X("draw_text_transformed_color", 11, F_DrawTextTransformedColour)                                                  \
    X("draw_text_ext_transformed_colour", 13, F_DrawTextExtTransformedColour)                                          \
    X("draw_text_ext_transformed_color", 13, F_DrawTextExtTransformedColour)                                           \
    X("string_width", 1, F_StringWidth)                                                                                \
    X("string_width_ext", 3, F_StringWidthExt)                                                                         \
    X("string_height", 1, F_StringHeight)                                                                              \
    X("string_height_ext", 3, F_StringHeightExt)                                                                       \
    X("draw_set_font", 1, F_DrawSetFont)                                                                               \
    X("draw_get_font", 0, F_DrawGetFont)                                                                               \
    X("draw_set_halign", 1, F_DrawSetHAlign)                                                                           \
    X("draw_get_halign", 0, F_DrawGetHAlign)                                                                           \
    X("draw_set_valign", 1, F_DrawSetVAlign)                                                                           \
    X("draw_get_valign", 0, F_DrawGetVAlign)

// Handlers listed under two spellings are declared twice by this expansion, which C++ permits for
// identical function declarations.
TEXT_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// The text built-ins, then the font built-ins of the graphics family.
void Text_InitFunctions();
