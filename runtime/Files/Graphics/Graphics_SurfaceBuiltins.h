/*
 * Keeps the surface built-ins in a single table that is expanded twice: here to declare the
 * handlers, and in Surface_InitFunctions to register them under their script names. Both uses read
 * the same rows, so a declaration and its registration cannot drift apart. A new built-in needs a
 * row here and a definition in the source file; a row without a definition fails when linking.
 */
#pragma once
// The surface built-ins: creating, freeing and querying surfaces, redirecting drawing into them,
// copying between them, reading pixels, resizing, saving them or the screen as PNG files, and moving
// a surface's pixels to and from a buffer. They check the arguments and raise the errors; the surface
// registry and its target stack do the work (Graphics_Surface.h). Results are reals unless said.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// A row holds the script name, the argument count and the handler. The count has to match what the
// handler reads, because the handlers index args without looking at argc; surface_create is the
// exception, with -1 and its own check. Rows carry no separators, so the macro passed as X must
// supply any punctuation it needs. Each row but the last ends in a backslash, and a line comment
// placed between them would swallow the rows that follow.
#define SURFACE_BUILTINS(X)                                                                                            \
    X("surface_create", -1, F_Surface_Create)                                                                          \
    X("surface_create_ext", 3, F_Surface_Create_Ext)                                                                   \
    X("surface_free", 1, F_Surface_Free)                                                                               \
    X("surface_exists", 1, F_Surface_Exists)                                                                           \
    X("surface_get_width", 1, F_Surface_Get_Width)                                                                     \
    X("surface_get_height", 1, F_Surface_Get_Height)                                                                   \
    X("surface_get_format", 1, F_Surface_Get_Format)                                                                   \
    X("surface_format_is_supported", 1, F_Surface_Format_Is_Supported)                                                 \
    X("surface_get_texture", 1, F_Surface_Get_Texture)                                                                 \
    X("surface_set_target", 1, F_Surface_Set_Target)                                                                   \
    X("surface_set_target_ext", 2, F_Surface_Set_Target_Ext)                                                           \
    X("surface_reset_target", 0, F_Surface_Reset_Target)                                                               \
    X("surface_get_target", 0, F_Surface_Get_Target)                                                                   \
    X("surface_get_target_ext", 1, F_Surface_Get_Target_Ext)                                                           \
    X("surface_depth_disable", 1, F_Surface_Depth_Disable)                                                             \
    X("surface_get_depth_disable", 0, F_Surface_Get_Depth_Disable)                                                     \
    X("surface_getpixel", 3, F_Surface_GetPixel)                                                                       \
    X("surface_getpixel_ext", 3, F_Surface_GetPixel_Ext)                                                               \
    X("surface_copy", 4, F_Surface_Copy)                                                                               \
    X("surface_copy_part", 8, F_Surface_Copy_Part)                                                                     \
    X("surface_resize", 3, F_Surface_Resize)                                                                           \
    X("surface_save", 2, F_Surface_Save)                                                                               \
    X("surface_save_part", 6, F_Surface_Save_Part)                                                                     \
    X("screen_save", 1, F_Screen_Save)                                                                                 \
    X("screen_save_part", 5, F_Screen_Save_Part)                                                                       \
    X("buffer_get_surface", 3, F_BUFFER_Get_Surface)                                                                   \
    X("buffer_set_surface", 3, F_BUFFER_Set_Surface)

// Declares the handlers by handing each row to FUNCTION_DECLARE_BUILTIN, which therefore has to
// accept the same three arguments as the registering macro. These declarations let other code,
// such as the tests, call a handler directly.
SURFACE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Surface_InitFunctions();
