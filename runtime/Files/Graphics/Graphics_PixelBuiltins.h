#pragma once
// Reading the screen from scripts: the pixel of the back buffer under a room point, mapped through the
// view being drawn. draw_getpixel_ext gives the colour with its alpha (0xAABBGGRR), draw_getpixel the
// colour alone; a point outside the window reads 0.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define PIXEL_BUILTINS(X)                                                                                              \
    X("draw_getpixel", 2, F_DrawGetPixel)                                                                              \
    X("draw_getpixel_ext", 2, F_DrawGetPixelExt)

PIXEL_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Pixel_InitFunctions();
