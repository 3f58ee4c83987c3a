/*
 * Holds one list of the colour and drawing-state built-ins and expands it for two purposes. Here
 * it declares the functions; in Colour_InitFunctions it registers them by name through
 * Function_Add. A new row is thus declared and registered together, and only the function's
 * definition has to be written by hand. Colour_InitFunctions must run before a script name from
 * the list can be found in the registry.
 */
#pragma once
// The drawing-state and colour built-ins: draw colour and alpha, colour channels, RGB and HSV
// construction, merging, clearing the current target, and the drawing switches.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// A row gives the script name, the argument count and the function. The functions read their
// arguments by index without looking at the count they are passed, so the number here must cover
// the highest index used: F_MergeColour reads 0 to 2 and needs 3. A name with two spellings has
// two rows with the same function, and their counts must agree. Each row but the last ends in a
// backslash. A line comment inside the list would swallow the rows after it, since lines are
// joined before comments are removed.
#define COLOUR_BUILTINS(X)                                                                                             \
    X("draw_set_colour", 1, F_DrawSetColour)                                                                           \
    X("draw_set_color", 1, F_DrawSetColour)                                                                            \
    X("draw_get_colour", 0, F_DrawGetColour)                                                                           \
    X("draw_get_color", 0, F_DrawGetColour)                                                                            \
    X("draw_set_alpha", 1, F_DrawSetAlpha)                                                                             \
    X("draw_get_alpha", 0, F_DrawGetAlpha)                                                                             \
    X("colour_get_red", 1, F_ColourGetRed)                                                                             \
    X("color_get_red", 1, F_ColourGetRed)                                                                              \
    X("colour_get_green", 1, F_ColourGetGreen)                                                                         \
    X("color_get_green", 1, F_ColourGetGreen)                                                                          \
    X("colour_get_blue", 1, F_ColourGetBlue)                                                                           \
    X("color_get_blue", 1, F_ColourGetBlue)                                                                            \
    X("colour_get_hue", 1, F_ColourGetHue)                                                                             \
    X("color_get_hue", 1, F_ColourGetHue)                                                                              \
    X("colour_get_saturation", 1, F_ColourGetSaturation)                                                               \
    X("color_get_saturation", 1, F_ColourGetSaturation)                                                                \
    X("colour_get_value", 1, F_ColourGetValue)                                                                         \
    X("color_get_value", 1, F_ColourGetValue)                                                                          \
    X("make_colour_rgb", 3, F_MakeColourRGB)                                                                           \
    X("make_color_rgb", 3, F_MakeColourRGB)                                                                            \
    X("make_colour_hsv", 3, F_MakeColourHSV)                                                                           \
    X("make_color_hsv", 3, F_MakeColourHSV)                                                                            \
    X("merge_colour", 3, F_MergeColour)                                                                                \
    X("merge_color", 3, F_MergeColour)                                                                                 \
    X("draw_clear", 1, F_DrawClear)                                                                                    \
    X("draw_clear_alpha", 2, F_DrawClearAlpha)                                                                         \
    X("draw_enable_drawevent", 1, F_DrawEnableDrawEvent)                                                               \
    X("shader_enable_corner_id", 1, F_ShaderEnableCornerId)                                                            \
    X("draw_enable_swf_aa", 1, F_DrawEnableSwfAa)                                                                      \
    X("draw_set_swf_aa_level", 1, F_DrawSetSwfAaLevel)                                                                 \
    X("draw_get_swf_aa_level", 0, F_DrawGetSwfAaLevel)                                                                 \
    X("draw_enable_skeleton_blendmodes", 1, F_DrawEnableSkeletonBlendModes)                                            \
    X("draw_get_enable_skeleton_blendmodes", 0, F_DrawGetEnableSkeletonBlendModes)

// Declares one function per row. Functions with two spellings are declared twice, which C++ allows
// because the declarations are identical. The line has to stand after the list and after the
// includes, which supply the declaring macro.
COLOUR_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Colour_InitFunctions();
