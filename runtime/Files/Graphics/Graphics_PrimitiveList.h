#pragma once
// User-built primitives: draw_primitive_begin starts a list of one primitive kind (1 point list to
// 6 triangle fan), draw_vertex* append up to 1001 vertices as given (no offsets; later ones are
// ignored), draw_primitive_end copies them into the vertex batch as one block. End keeps the list, so
// a second end draws it again. A texture is a texture number or a page entry's handle (texture
// coordinates 0..1 then span the entry's rectangle on its page); any other value than -1 raises
// "Illegal texture supplied.": a script number is never taken for a memory address.
//
// Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

constexpr int PRIMITIVE_LIST_VERTICES = 1001;

#define PRIMITIVE_LIST_BUILTINS(X)                                                                                     \
    X("draw_primitive_begin", 1, F_Draw_Primitive_Begin)                                                               \
    X("draw_primitive_begin_texture", 2, F_Draw_Primitive_Begin_Texture)                                               \
    X("draw_vertex", 2, F_Draw_Vertex)                                                                                 \
    X("draw_vertex_colour", 4, F_Draw_Vertex_Colour)                                                                   \
    X("draw_vertex_color", 4, F_Draw_Vertex_Colour)                                                                    \
    X("draw_vertex_texture", 4, F_Draw_Vertex_Texture)                                                                 \
    X("draw_vertex_texture_colour", 6, F_Draw_Vertex_Texture_Colour)                                                   \
    X("draw_vertex_texture_color", 6, F_Draw_Vertex_Texture_Colour)                                                    \
    X("draw_primitive_end", 0, F_Draw_Primitive_End)                                                                   \
    X("draw_path", 4, F_Draw_Path)

PRIMITIVE_LIST_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void PrimitiveList_InitFunctions();
