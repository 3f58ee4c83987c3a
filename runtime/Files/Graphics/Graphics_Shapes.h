#pragma once
// Shapes beyond rectangles, lines and points: wide lines, arrows, triangles, circles and ellipses,
// rounded rectangles, health bars and bevelled buttons. Curves step through a table of N + 1 cosines
// and sines (N, the circle precision, a multiple of 4 from 4 to 64, 24 at start), so no shape calls
// trigonometry. Points get the one-pixel primitive offset before anything else.
//
// Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// Start-up: precision 24 and its tables.
void GR_Draw_Init_Circle_Table();
// max(n, 4), rounded down to a multiple of 4, at most 64; the tables are rebuilt.
void GR_Draw_Set_Circle_Precision(int n);
int GR_Draw_Get_Circle_Precision();

void GR_Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void GR_Draw_Circle(float x, float y, float r, bool outline);
void GR_Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);

#define SHAPE_BUILTINS(X)                                                                                              \
    X("draw_line_width", 5, F_Draw_Line_Width)                                                                         \
    X("draw_line_width_colour", 7, F_Draw_Line_Width_Colour)                                                           \
    X("draw_line_width_color", 7, F_Draw_Line_Width_Colour)                                                            \
    X("draw_arrow", 5, F_Draw_Arrow)                                                                                   \
    X("draw_triangle", 7, F_Draw_Triangle)                                                                             \
    X("draw_triangle_colour", 10, F_Draw_Triangle_Colour)                                                              \
    X("draw_triangle_color", 10, F_Draw_Triangle_Colour)                                                               \
    X("draw_circle", 4, F_Draw_Circle)                                                                                 \
    X("draw_circle_colour", 6, F_Draw_Circle_Colour)                                                                   \
    X("draw_circle_color", 6, F_Draw_Circle_Colour)                                                                    \
    X("draw_ellipse", 5, F_Draw_Ellipse)                                                                               \
    X("draw_ellipse_colour", 7, F_Draw_Ellipse_Colour)                                                                 \
    X("draw_ellipse_color", 7, F_Draw_Ellipse_Colour)                                                                  \
    X("draw_set_circle_precision", 1, F_Draw_Set_Circle_Precision)                                                     \
    X("draw_get_circle_precision", 0, F_Draw_Get_Circle_Precision)                                                     \
    X("draw_roundrect", 5, F_Draw_Roundrect)                                                                           \
    X("draw_roundrect_colour", 7, F_Draw_Roundrect_Colour)                                                             \
    X("draw_roundrect_color", 7, F_Draw_Roundrect_Colour)                                                              \
    X("draw_roundrect_ext", 7, F_Draw_Roundrect_Ext)                                                                   \
    X("draw_roundrect_colour_ext", 9, F_Draw_Roundrect_Colour_Ext)                                                     \
    X("draw_roundrect_color_ext", 9, F_Draw_Roundrect_Colour_Ext)                                                      \
    X("draw_healthbar", 11, F_Draw_Healthbar)                                                                          \
    X("draw_button", 5, F_Draw_Button)

SHAPE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Shape_InitFunctions();
