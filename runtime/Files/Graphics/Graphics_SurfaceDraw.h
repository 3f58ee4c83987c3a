#pragma once
// Drawing with surfaces: the surface's texture handed to the textured-quad routines, with origin 0, 0
// and angles given in degrees. Apart from the part form, an id without a record draws nothing; the
// part form raises "Trying to use non-existing surface." and answers false. The draw_surface built-ins
// check the surface first and raise the same text for a missing one.
//
// Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

void GR_Surface_Draw(int id, float x, float y);
void GR_Surface_Draw_Ext(int id, float x, float y, float xscale, float yscale, float degrees, int colour, float alpha);
// Nothing for a size (asked or the surface's own) of 0 or less.
void GR_Surface_Draw_Stretched(int id, float x, float y, float width, float height, int colour, float alpha);
bool GR_Surface_Draw_Part_Ext(int id, float left, float top, float width, float height, float x, float y, float xscale,
    float yscale, int colour, float alpha);
void GR_Surface_Draw_General(int id, float left, float top, float width, float height, float x, float y, float xscale,
    float yscale, float degrees, int colour1, int colour2, int colour3, int colour4, float alpha);
void GR_Surface_Draw_Tiled(int id, float x, float y, float xscale, float yscale, bool tileHorizontally,
    bool tileVertically, float areaLeft, float areaTop, float areaWidth, float areaHeight, int colour, float alpha);

#define SURFACE_DRAW_BUILTINS(X)                                                                                       \
    X("draw_surface", 3, F_Draw_Surface)                                                                               \
    X("draw_surface_ext", 8, F_Draw_Surface_Ext)                                                                       \
    X("draw_surface_general", 15, F_Draw_Surface_General)                                                              \
    X("draw_surface_part", 7, F_Draw_Surface_Part)                                                                     \
    X("draw_surface_part_ext", 11, F_Draw_Surface_Part_Ext)                                                            \
    X("draw_surface_stretched", 5, F_Draw_Surface_Stretched)                                                           \
    X("draw_surface_stretched_ext", 7, F_Draw_Surface_Stretched_Ext)                                                   \
    X("draw_surface_tiled", 3, F_Draw_Surface_Tiled)                                                                   \
    X("draw_surface_tiled_ext", 7, F_Draw_Surface_Tiled_Ext)

SURFACE_DRAW_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void SurfaceDraw_InitFunctions();
