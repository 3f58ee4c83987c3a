/*
 * Looks up a surface's texture by its id and hands it, with position, scale, angle and tint, to
 * the textured-quad routines. The GR_ functions do the drawing for native callers, while the F_
 * built-ins unpack script arguments by position and call the matching GR_ function. Outside the
 * part forms, a built-in asks Exists first, because the GR_ function behind it would skip a
 * missing surface silently. The part forms leave both the check and the error to
 * GR_Surface_Draw_Part_Ext. SurfaceDraw_InitFunctions has to run before scripts can reach the
 * built-ins by name.
 */
#include "Files/Graphics/Graphics_SurfaceDraw.h"

#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Error.h"

namespace {

// Pi / 180, for routines that take radians: 90 degrees becomes about 1.5708.
constexpr float RADIANS_PER_DEGREE = 0.017453292f;
// Tint of the built-ins that take no colour argument. Its three channel bytes are equal, so it
// reads the same in RGB and BGR order.
constexpr int WHITE = 0xFFFFFF;
const char* const MISSING_SURFACE = "Trying to use non-existing surface.";

// The surface's texture, or -1 for an id without a record.
int TextureOf(int id)
{
    const SurfaceEntry* surface = GR_Surface_Get(id);
    // Callers test for >= 0, so texture 0 is drawable and a record holding a negative texture is
    // treated like a missing one.
    return surface != nullptr ? surface->texture : -1;
}

// The surface check of the built-ins: a missing surface raises its text.
bool Exists(int id)
{
    if (GR_Surface_Exists(id))
        return true;
    // The text goes through "%s" so that it is never itself read as a format string.
    Error_Raise("%s", MISSING_SURFACE);
    return false;
}

}  // namespace

void GR_Surface_Draw(int id, float x, float y)
{
    const int texture = TextureOf(id);
    if (texture >= 0)
        GR_Texture_Draw(texture, x, y);
}

void GR_Surface_Draw_Ext(int id, float x, float y, float xscale, float yscale, float degrees, int colour, float alpha)
{
    const int texture = TextureOf(id);
    if (texture >= 0)
        GR_Texture_Draw_Ext(texture, 0, 0, x, y, xscale, yscale, degrees * RADIANS_PER_DEGREE, colour, alpha);
}

void GR_Surface_Draw_Stretched(int id, float x, float y, float width, float height, int colour, float alpha)
{
    // Fetches the record itself instead of calling TextureOf, since the surface's own size is
    // needed to turn the wanted size into a scale.
    const SurfaceEntry* surface = GR_Surface_Get(id);
    // The surface's sizes are divisors below, so they must be above 0. A negative target size is
    // refused too, so this form can't be used to mirror.
    if (surface == nullptr || width <= 0 || height <= 0 || surface->width <= 0 || surface->height <= 0)
        return;
    // A surface 128 wide asked to fill 64 gets an xscale of 64 / 128 = 0.5.
    GR_Texture_Draw_Ext(surface->texture, 0, 0, x, y, width / static_cast<float>(surface->width),
        height / static_cast<float>(surface->height), 0, colour, alpha);
}

bool GR_Surface_Draw_Part_Ext(int id, float left, float top, float width, float height, float x, float y, float xscale,
    float yscale, int colour, float alpha)
{
    const int texture = TextureOf(id);
    // Testing the texture and not GR_Surface_Exists lets one lookup serve both the check and the
    // draw.
    if (texture < 0) {
        Error_Raise("%s", MISSING_SURFACE);
        return false;
    }
    // The 0 after the scales is the angle: this form doesn't turn the part.
    return GR_Texture_Draw_Part(texture, left, top, width, height, x, y, xscale, yscale, 0, colour, alpha);
}

void GR_Surface_Draw_General(int id, float left, float top, float width, float height, float x, float y, float xscale,
    float yscale, float degrees, int colour1, int colour2, int colour3, int colour4, float alpha)
{
    const int texture = TextureOf(id);
    if (texture >= 0)
        GR_Texture_Draw_General(texture, left, top, width, height, x, y, xscale, yscale, degrees * RADIANS_PER_DEGREE,
            colour1, colour2, colour3, colour4, alpha);
}

void GR_Surface_Draw_Tiled(int id, float x, float y, float xscale, float yscale, bool tileHorizontally,
    bool tileVertically, float areaLeft, float areaTop, float areaWidth, float areaHeight, int colour, float alpha)
{
    const int texture = TextureOf(id);
    if (texture >= 0)
        GR_Texture_Draw_Tiled(texture, 0, 0, x, y, xscale, yscale, tileHorizontally, tileVertically, areaLeft, areaTop,
            areaWidth, areaHeight, colour, alpha);
}

void F_Draw_Surface(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int id = WZGI32(args, 0);
    // The remaining arguments are converted only once the surface is known to exist.
    if (Exists(id))
        GR_Surface_Draw(id, WZGF(args, 1), WZGF(args, 2));
}

void F_Draw_Surface_Ext(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int id = WZGI32(args, 0);
    if (Exists(id))
        GR_Surface_Draw_Ext(id, WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
            WZGI32(args, 6), WZGF(args, 7));
}

// Arguments 1 to 4 are the region, 5 and 6 the position, 7 and 8 the scales, 9 the angle in
// degrees, 10 to 13 the corner colours and 14 the alpha. That makes 15 with the id, which must
// agree with the count in the header's table.
void F_Draw_Surface_General(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int id = WZGI32(args, 0);
    if (Exists(id))
        GR_Surface_Draw_General(id, WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
            WZGF(args, 6), WZGF(args, 7), WZGF(args, 8), WZGF(args, 9), WZGI32(args, 10), WZGI32(args, 11),
            WZGI32(args, 12), WZGI32(args, 13), WZGF(args, 14));
}

void F_Draw_Surface_Part(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The bool is dropped, as the error for a missing surface has been raised by then. Scale 1 and
    // white stand in for the arguments this form lacks, and alpha comes from the draw state.
    GR_Surface_Draw_Part_Ext(WZGI32(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
        WZGF(args, 6), 1, 1, WHITE, GR_Draw_Get_Alpha());
}

void F_Draw_Surface_Part_Ext(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    GR_Surface_Draw_Part_Ext(WZGI32(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
        WZGF(args, 6), WZGF(args, 7), WZGF(args, 8), WZGI32(args, 9), WZGF(args, 10));
}

void F_Draw_Surface_Stretched(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int id = WZGI32(args, 0);
    // A width or height of 0 passes this check and then draws nothing, without an error.
    if (Exists(id))
        GR_Surface_Draw_Stretched(
            id, WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WHITE, GR_Draw_Get_Alpha());
}

void F_Draw_Surface_Stretched_Ext(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int id = WZGI32(args, 0);
    if (Exists(id))
        GR_Surface_Draw_Stretched(
            id, WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGI32(args, 5), WZGF(args, 6));
}

namespace {

// Tiled both ways over the current room; nothing without one.
void DrawTiledOverRoom(RValue* args, float xscale, float yscale, int colour, float alpha)
{
    // Tested before the surface, so without a room even a missing surface raises nothing. The room
    // is also needed for the size of the tiled area.
    if (g_RunRoom == nullptr)
        return;
    const int id = WZGI32(args, 0);
    if (Exists(id))
        GR_Surface_Draw_Tiled(id, WZGF(args, 1), WZGF(args, 2), xscale, yscale, true, true, 0, 0,
            static_cast<float>(g_RunRoom->width), static_cast<float>(g_RunRoom->height), colour, alpha);
}

}  // namespace

void F_Draw_Surface_Tiled(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DrawTiledOverRoom(args, 1, 1, WHITE, GR_Draw_Get_Alpha());
}

void F_Draw_Surface_Tiled_Ext(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // These arguments are converted before the call, and so even when there is no room to draw
    // over.
    DrawTiledOverRoom(args, WZGF(args, 3), WZGF(args, 4), WZGI32(args, 5), WZGF(args, 6));
}

void SurfaceDraw_InitFunctions()
{
// Each row of the header's table becomes one Function_Add statement. The semicolon sits inside the
// macro because the rows follow each other without separators. The same table declares the
// functions, so a new built-in needs a row there and a body here.
#define SURFACE_DRAW_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SURFACE_DRAW_BUILTINS(SURFACE_DRAW_REGISTER_BUILTIN)
#undef SURFACE_DRAW_REGISTER_BUILTIN
}
