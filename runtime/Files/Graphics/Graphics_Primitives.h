#pragma once
// Immediate-mode rectangles, lines and points: each call becomes vertices in the vertex batch at once,
// in the draw colour with its alpha (or the colours given, with the draw alpha), with the white
// default texture. Coordinates get the primitive offset of one pixel (rectangles on their second
// corner only), and a rectangle's integral far edges move out by 0.01 so that the far row and column
// are covered: draw_rectangle(0, 0, 10, 10) fills 11 x 11 pixels.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

void GR_Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
void GR_Draw_Rectangle_Colour(
    float x1, float y1, float x2, float y2, int colour1, int colour2, int colour3, int colour4, bool outline);
void GR_Draw_Line(float x1, float y1, float x2, float y2);
void GR_Draw_Point(float x, float y);
void GR_Draw_Point_Colour(float x, float y, int colour);

#define PRIMITIVE_BUILTINS(X)                                                                                          \
    X("draw_point", 2, F_Draw_Point)                                                                                   \
    X("draw_point_colour", 3, F_Draw_Point_Colour)                                                                     \
    X("draw_point_color", 3, F_Draw_Point_Colour)                                                                      \
    X("draw_line", 4, F_Draw_Line)                                                                                     \
    X("draw_line_colour", 6, F_Draw_Line_Colour)                                                                       \
    X("draw_line_color", 6, F_Draw_Line_Colour)                                                                        \
    X("draw_rectangle", 5, F_Draw_Rectangle)                                                                           \
    X("draw_rectangle_colour", 9, F_Draw_Rectangle_Colour)                                                             \
    X("draw_rectangle_color", 9, F_Draw_Rectangle_Colour)

PRIMITIVE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Primitive_InitFunctions();
