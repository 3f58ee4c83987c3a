/*
 * Writes points, lines and rectangles straight into the vertex batch, with the script functions as
 * thin wrappers around the same few helpers. Colours are packed before they reach the helpers: the
 * plain forms pass the draw colour as it stands, the coloured forms put their low 24 bits under
 * the draw alpha. Depth is read from the draw state when the vertices are written. If the batch
 * gives no block, the shape is left out.
 */
#include "Files/Graphics/Graphics_Primitives.h"

#include <cstdint>
#include <utility>

#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"

using namespace primitives;

namespace {

// The rectangle with its corner colours packed (c1 at the smaller-x, smaller-y corner, then clockwise).
// Inline: draw_rectangle is the editor's most frequent drawing call.
[[gnu::always_inline]] inline void RectangleOf(
    float x1, float y1, float x2, float y2, const uint32_t colours[4], bool outline)
{
    // Added before the sort, so it goes to the second corner as given, even when that is the
    // smaller one: x from 10 to 4 becomes 5 to 10.
    x2 += OFFSET;
    y2 += OFFSET;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Has to follow the sort, since only the far edges are moved out. An x from 0 to 10 is 11 by
    // now and ends at 11.01, while 11.5 would stay.
    x2 = CoverEdge(x2);
    y2 = CoverEdge(y2);
    TexturedVertex* edge = Alloc<TexturedVertex>(outline ? PRIMITIVE_LINE_STRIP : PRIMITIVE_TRIANGLE_FAN, 5);
    if (edge == nullptr)
        return;
    const float z = Depth();
    // Kept as locals because the outline needs the corners twice, in the strip and again as
    // points. The order runs around the rectangle, as both the strip and the fan need.
    const __m128 corners[4] = {TexturedCorner(x1, y1, z, colours[0]), TexturedCorner(x2, y1, z, colours[1]),
        TexturedCorner(x2, y2, z, colours[2]), TexturedCorner(x1, y2, z, colours[3])};
    for (int i = 0; i < 4; ++i)
        PutCorner(edge[i], corners[i]);
    // Repeating the first corner closes the outline's strip; in the fan it only adds a triangle
    // without area.
    PutCorner(edge[4], corners[0]);
    if (!outline)
        return;
    // A line strip may leave its corners out: they are drawn as points.
    TexturedVertex* points = Alloc<TexturedVertex>(PRIMITIVE_POINT_LIST, 4);
    if (points == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
        PutCorner(points[i], corners[i]);
}

// Inline in draw_rectangle as well: the draw colour is packed with the draw alpha already.
[[gnu::always_inline]] inline void DrawColourRectangle(float x1, float y1, float x2, float y2, bool outline)
{
    const uint32_t colour = Draw_State().colour;
    const uint32_t colours[4] = {colour, colour, colour, colour};
    RectangleOf(x1, y1, x2, y2, colours, outline);
}

}  // namespace

void GR_Draw_Rectangle_Colour(
    float x1, float y1, float x2, float y2, int colour1, int colour2, int colour3, int colour4, bool outline)
{
    // Entry i colours corner i after the sort, so the colours stay with the positions on screen
    // and do not follow swapped coordinates.
    const uint32_t colours[4] = {WithAlpha(colour1), WithAlpha(colour2), WithAlpha(colour3), WithAlpha(colour4)};
    RectangleOf(x1, y1, x2, y2, colours, outline);
}

void GR_Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline)
{
    DrawColourRectangle(x1, y1, x2, y2, outline);
}

namespace {

// One line or point, with its colours packed: the draw colour or a given colour under the draw alpha.
void LineOf(float x1, float y1, float x2, float y2, uint32_t start, uint32_t end)
{
    ColouredVertex* line = Alloc<ColouredVertex>(PRIMITIVE_LINE_LIST, 2);
    if (line == nullptr)
        return;
    const float z = Depth();
    // Both ends are shifted, unlike a rectangle, where the offset goes to one corner only: (1, 2)
    // to (7, 9) is sent as (2, 3) to (8, 10).
    line[0] = {x1 + OFFSET, y1 + OFFSET, z, start};
    line[1] = {x2 + OFFSET, y2 + OFFSET, z, end};
}

void PointOf(float x, float y, uint32_t colour)
{
    ColouredVertex* point = Alloc<ColouredVertex>(PRIMITIVE_POINT_LIST, 1);
    if (point != nullptr)
        *point = {x + OFFSET, y + OFFSET, Depth(), colour};
}

}  // namespace

void GR_Draw_Line(float x1, float y1, float x2, float y2)
{
    LineOf(x1, y1, x2, y2, Draw_State().colour, Draw_State().colour);
}

void GR_Draw_Point(float x, float y) { PointOf(x, y, Draw_State().colour); }

void GR_Draw_Point_Colour(float x, float y, int colour) { PointOf(x, y, WithAlpha(colour)); }

void F_Draw_Point(RValue&, CInstance*, CInstance*, int, RValue* args) { GR_Draw_Point(WZGF(args, 0), WZGF(args, 1)); }

void F_Draw_Line(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    GR_Draw_Line(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3));
}

void F_Draw_Point_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    GR_Draw_Point_Colour(WZGF(args, 0), WZGF(args, 1), WZGI32(args, 2));
}

void F_Draw_Line_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Goes to the helper directly, as the two ends may have different colours and GR_Draw_Line
    // passes one for both.
    LineOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WithAlpha(WZGI32(args, 4)),
        WithAlpha(WZGI32(args, 5)));
}

void F_Draw_Rectangle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DrawColourRectangle(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGB(args, 4));
}

void F_Draw_Rectangle_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    GR_Draw_Rectangle_Colour(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGI32(args, 4),
        WZGI32(args, 5), WZGI32(args, 6), WZGI32(args, 7), WZGB(args, 8));
}

void Primitive_InitFunctions()
{
#define PRIMITIVE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    // Expands to one Function_Add for each entry of the list, so a built-in is registered by its
    // entry there and not by a line here.
    PRIMITIVE_BUILTINS(PRIMITIVE_REGISTER_BUILTIN)
#undef PRIMITIVE_REGISTER_BUILTIN
}
