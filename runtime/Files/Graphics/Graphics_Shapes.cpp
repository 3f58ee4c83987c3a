/*
 * Turns calls for triangles, ellipses, rounded rectangles, wide lines, arrows, health bars and
 * buttons into vertices written straight into memory from Alloc. The F_ functions unpack script
 * arguments and pass them to the helpers in the unnamed namespace, which compute the geometry;
 * arrows, health bars and buttons are put together from simpler shapes. Ellipses and rounded
 * rectangles read the shared s_circle table, so GR_Draw_Init_Circle_Table must run before the
 * first of them, and a change of precision affects the curves drawn after it. Colours come from
 * the draw state or from arguments passed through WithAlpha.
 */
#include "Files/Graphics/Graphics_Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics/Graphics_Primitives.h"

using namespace primitives;

namespace {

constexpr int MOST_PRECISION = 64;
constexpr float PI = 3.1415927f;
constexpr float ROUND_CORNER = 10.0f;
constexpr int LIGHT = 0xFFFFFF;
constexpr int DARK = 0x808080;

// Holds one full turn in precision steps. The extra slot is for the closing angle: at precision 64
// the last index used is 64, and curves read entry i + 1 without wrapping.
struct CircleTable {
    int precision = 0;
    float cosines[MOST_PRECISION + 1] = {};
    float sines[MOST_PRECISION + 1] = {};
};
CircleTable s_circle;

uint32_t DrawColour() { return Draw_State().colour; }

// An outline is a strip of four vertices whose last repeats the first: i % 3 turns index 3 back
// into corner 0, which closes the loop.
void TriangleOf(const float xs[3], const float ys[3], const uint32_t colours[3], bool outline)
{
    const int count = outline ? 4 : 3;
    TexturedVertex* vertices = Alloc<TexturedVertex>(outline ? PRIMITIVE_LINE_STRIP : PRIMITIVE_TRIANGLE_LIST, count);
    // A null result from Alloc drops the shape without an error, as in the other helpers here.
    if (vertices == nullptr)
        return;
    const float z = Depth();
    for (int i = 0; i < count; ++i)
        PutTextured(vertices[i], xs[i % 3] + OFFSET, ys[i % 3] + OFFSET, z, colours[i % 3]);
}

void EllipseOf(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline)
{
    x1 += OFFSET;
    y1 += OFFSET;
    x2 += OFFSET;
    y2 += OFFSET;
    // The absolute difference lets the two corners come in either order. Both corners have moved
    // by the same OFFSET, so the shift moves the centre and leaves the radii alone.
    const float rx = std::fabs(x1 - x2) / 2, ry = std::fabs(y1 - y2) / 2;
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const int n = s_circle.precision;
    const float z = Depth();
    auto point = [&](int i) {
        return ColouredVertex{cx + rx * s_circle.cosines[i], cy + ry * s_circle.sines[i], z, edge};
    };
    // The outline takes n + 1 points so that the strip ends at the angle it began with; it uses
    // the edge colour and ignores centre.
    if (outline) {
        ColouredVertex* strip = Alloc<ColouredVertex>(PRIMITIVE_LINE_STRIP, n + 1);
        if (strip != nullptr)
            for (int i = 0; i <= n; ++i)
                strip[i] = point(i);
        return;
    }
    ColouredVertex* list = Alloc<ColouredVertex>(PRIMITIVE_TRIANGLE_LIST, 3 * n);
    if (list == nullptr)
        return;
    // One separate triangle per step, from the centre to two neighbouring points. At precision 24
    // that makes 72 vertices, and the last triangle reads table entry 24. The colour blends from
    // centre to edge across each triangle.
    for (int i = 0; i < n; ++i) {
        list[3 * i] = {cx, cy, z, centre};
        list[3 * i + 1] = point(i);
        list[3 * i + 2] = point(i + 1);
    }
}

// Corners ordered and the 0.01 rule applied by the caller; the size arguments are corner diameters.
void RoundRectOf(
    float x1, float y1, float x2, float y2, float xsize, float ysize, uint32_t centre, uint32_t edge, bool outline)
{
    // The corners are put in order before CoverEdge, so that it is applied to the larger x and the
    // larger y.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x2 = CoverEdge(x2);
    y2 = CoverEdge(y2);
    const float w = x2 - x1, h = y2 - y1;
    // A corner diameter can't exceed the side it lies on, so a small rectangle ends up with fully
    // rounded ends.
    const float rx = std::min(w, xsize), ry = std::min(h, ysize);
    const float cx = (x1 + x2) / 2 + OFFSET, cy = (y1 + y2) / 2 + OFFSET;
    // Distance from the middle to the centres of the corner arcs. With w = 40 and rx = 10, hx is
    // 15, and the arc radius of 5 reaches the side at 20.
    const float hx = w / 2 - rx / 2, hy = h / 2 - ry / 2;
    const int n = s_circle.precision;
    // The n + 6 vertices are the centre, four arcs of n / 4 + 1 points and a closing point; at
    // precision 24 that is 1 + 28 + 1 = 30. The count holds because the precision is a multiple of
    // 4.
    TexturedVertex* fan = Alloc<TexturedVertex>(outline ? PRIMITIVE_LINE_STRIP : PRIMITIVE_TRIANGLE_FAN, n + 6);
    if (fan == nullptr)
        return;
    const float z = Depth();
    fan[0] = {0, 0, centre, cx, cy, z};
    const float arcX[4] = {cx + hx, cx - hx, cx - hx, cx + hx};
    const float arcY[4] = {cy + hy, cy + hy, cy - hy, cy - hy};
    int at = 1;
    // Both ends of a quarter are included, so a boundary entry such as 6 at precision 24 is used
    // twice, once around each neighbouring arc centre. The straight sides come from joining those
    // two points.
    for (int quarter = 0; quarter < 4; ++quarter)
        for (int i = quarter * n / 4; i <= (quarter + 1) * n / 4; ++i)
            fan[at++] = {0, 0, edge, arcX[quarter] + rx / 2 * s_circle.cosines[i],
                arcY[quarter] + ry / 2 * s_circle.sines[i], z};
    fan[at] = fan[1];
    // A strip must not start at the centre, or a line would run from there to the edge. Repeating
    // the first arc point makes that segment zero long and keeps the vertex count the same.
    if (outline)
        fan[0] = fan[1];
}

void WideLineOf(float x1, float y1, float x2, float y2, float width, uint32_t start, uint32_t end)
{
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // A line without length has no direction, and the divisions below would be by zero.
    if (length == 0)
        return;
    const float half = width / 2;
    // (-dx, dy) is the line's direction turned by a right angle and scaled to half the width. From
    // (0, 0) to (9, 0) with width 3, dx is 0 and dy is 1.5, so the edges lie 1.5 above and below.
    const float dx = (y2 - y1) * half / length, dy = (x2 - x1) * half / length;
    x1 += OFFSET;
    y1 += OFFSET;
    x2 += OFFSET;
    y2 += OFFSET;
    ColouredVertex* fan = Alloc<ColouredVertex>(PRIMITIVE_TRIANGLE_FAN, 4);
    if (fan == nullptr)
        return;
    const float z = Depth();
    fan[0] = {x1 - dx, y1 + dy, z, start};
    fan[1] = {x2 - dx, y2 + dy, z, end};
    fan[2] = {x2 + dx, y2 - dy, z, end};
    fan[3] = {x1 + dx, y1 - dy, z, start};
}

void ArrowOf(float x1, float y1, float x2, float y2, float size)
{
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0)
        return;
    // The head is never longer than the arrow itself.
    const float s = std::min(length, size);
    const float headX = dx * s / length, headY = dy * s / length;
    GR_Draw_Line(x1, y1, x2, y2);
    // The head's base lies s behind the tip and extends s / 3 to either side. For (0, 0) to (9, 0)
    // with size 4, the base corners are at x = 5, y = 4/3 and -4/3, and the tip is at (9, 0).
    const float xs[3] = {x2 - headX - headY / 3, x2, x2 - headX + headY / 3};
    const float ys[3] = {y2 - headY + headX / 3, y2, y2 - headY - headX / 3};
    const uint32_t colours[3] = {DrawColour(), DrawColour(), DrawColour()};
    TriangleOf(xs, ys, colours, false);
}

void HealthbarOf(float x1, float y1, float x2, float y2, float amount, int back, int low, int high, int direction,
    bool showBack, bool showBorder)
{
    if (showBack) {
        GR_Draw_Rectangle_Colour(x1, y1, x2, y2, back, back, back, back, false);
        if (showBorder)
            GR_Draw_Rectangle_Colour(x1, y1, x2, y2, 0, 0, 0, 0, true);
    }
    // Clamping keeps the bar inside the rectangle and the merge fractions between 0 and 1. At 0
    // just the backing, if requested, has been drawn.
    amount = std::clamp(amount, 0.0f, 100.0f);
    if (amount == 0)
        return;
    // The direction picks the side that moves while the opposite one stays fixed. With x from 0 to
    // 100 and amount 25, direction 1 gives 75 to 100 and the default gives 0 to 25.
    switch (direction) {
    case 1:
        x1 = x2 - amount / 100 * (x2 - x1);
        break;
    case 2:
        y2 = y1 + amount / 100 * (y2 - y1);
        break;
    case 3:
        y1 = y2 - amount / 100 * (y2 - y1);
        break;
    default:
        x2 = x1 + amount / 100 * (x2 - x1);
        break;
    }
    // The colour runs in two halves that meet at the middle colour: amount 25 is halfway from low
    // to middle, 75 halfway from middle to high.
    const int middle = GR_Colour_Merge(low, high, 0.5f);
    const int bar
        = amount <= 50 ? GR_Colour_Merge(low, middle, amount / 50) : GR_Colour_Merge(middle, high, (amount - 50) / 50);
    GR_Draw_Rectangle_Colour(x1, y1, x2, y2, bar, bar, bar, bar, false);
    // The coordinates have been cut down by now, so this border surrounds the filled part, not the
    // whole rectangle.
    if (showBorder)
        GR_Draw_Rectangle_Colour(x1, y1, x2, y2, 0, 0, 0, 0, true);
}

void ButtonOf(float x1, float y1, float x2, float y2, bool up)
{
    const uint32_t first = WithAlpha(up ? LIGHT : DARK), second = WithAlpha(up ? DARK : LIGHT);
    // Two triangles share the diagonal from (x2, y1) to (x1, y2), which gives the top and left one
    // shade and the bottom and right the other. The inner rectangle must come last: it covers the
    // middle and leaves the bevel showing.
    const float upperXs[3] = {x1, x2, x1}, upperYs[3] = {y1, y1, y2};
    const float lowerXs[3] = {x1, x2, x2}, lowerYs[3] = {y2, y1, y2};
    const uint32_t firsts[3] = {first, first, first}, seconds[3] = {second, second, second};
    TriangleOf(upperXs, upperYs, firsts, false);
    TriangleOf(lowerXs, lowerYs, seconds, false);
    GR_Draw_Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2, false);
}

}  // namespace

void GR_Draw_Set_Circle_Precision(int n)
{
    // The lower limit comes before the rounding: masking 3 alone would give 0, and the angle below
    // divides by the precision.
    n = std::max(n, 4);
    s_circle.precision = n <= MOST_PRECISION ? (n & ~3) : MOST_PRECISION;
    for (int i = 0; i <= s_circle.precision; ++i) {
        const float angle = 2 * PI * static_cast<float>(i) / static_cast<float>(s_circle.precision);
        s_circle.cosines[i] = std::cos(angle);
        s_circle.sines[i] = std::sin(angle);
    }
}

void GR_Draw_Init_Circle_Table() { GR_Draw_Set_Circle_Precision(24); }

int GR_Draw_Get_Circle_Precision() { return s_circle.precision; }

void GR_Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline)
{
    const float xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
    const uint32_t colours[3] = {DrawColour(), DrawColour(), DrawColour()};
    TriangleOf(xs, ys, colours, outline);
}

void GR_Draw_Circle(float x, float y, float r, bool outline)
{
    EllipseOf(x - r, y - r, x + r, y + r, DrawColour(), DrawColour(), outline);
}

void GR_Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline)
{
    EllipseOf(x1, y1, x2, y2, DrawColour(), DrawColour(), outline);
}

void F_Draw_Line_Width(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    WideLineOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), DrawColour(), DrawColour());
}

void F_Draw_Line_Width_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    WideLineOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WithAlpha(WZGI32(args, 5)),
        WithAlpha(WZGI32(args, 6)));
}

void F_Draw_Arrow(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    ArrowOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4));
}

void F_Draw_Triangle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The outline flag is tested as a number above zero, so 0.25 asks for an outline and -1
    // doesn't.
    GR_Draw_Triangle(
        WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6) > 0);
}

void F_Draw_Triangle_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const float xs[3] = {WZGF(args, 0), WZGF(args, 2), WZGF(args, 4)};
    const float ys[3] = {WZGF(args, 1), WZGF(args, 3), WZGF(args, 5)};
    const uint32_t colours[3] = {WithAlpha(WZGI32(args, 6)), WithAlpha(WZGI32(args, 7)), WithAlpha(WZGI32(args, 8))};
    TriangleOf(xs, ys, colours, WZGB(args, 9));
}

void F_Draw_Circle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    GR_Draw_Circle(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGB(args, 3));
}

void F_Draw_Circle_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const float x = WZGF(args, 0), y = WZGF(args, 1), r = WZGF(args, 2);
    EllipseOf(x - r, y - r, x + r, y + r, WithAlpha(WZGI32(args, 3)), WithAlpha(WZGI32(args, 4)), WZGB(args, 5));
}

void F_Draw_Ellipse(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    GR_Draw_Ellipse(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGB(args, 4));
}

void F_Draw_Ellipse_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    EllipseOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WithAlpha(WZGI32(args, 4)),
        WithAlpha(WZGI32(args, 5)), WZGB(args, 6));
}

void F_Draw_Set_Circle_Precision(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    GR_Draw_Set_Circle_Precision(WZGI32(args, 0));
}

void F_Draw_Get_Circle_Precision(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // This has to run while result still holds its earlier value; after the assignment it would
    // act on the new number.
    result.FreeOwned();
    result = RValue(static_cast<double>(s_circle.precision));
}

void F_Draw_Roundrect(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RoundRectOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), ROUND_CORNER, ROUND_CORNER, DrawColour(),
        DrawColour(), WZGB(args, 4));
}

void F_Draw_Roundrect_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RoundRectOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), ROUND_CORNER, ROUND_CORNER,
        WithAlpha(WZGI32(args, 4)), WithAlpha(WZGI32(args, 5)), WZGB(args, 6));
}

void F_Draw_Roundrect_Ext(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RoundRectOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), DrawColour(),
        DrawColour(), WZGF(args, 6) > 0);
}

void F_Draw_Roundrect_Colour_Ext(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    RoundRectOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
        WithAlpha(WZGI32(args, 6)), WithAlpha(WZGI32(args, 7)), WZGB(args, 8));
}

void F_Draw_Healthbar(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    HealthbarOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGI32(args, 5),
        WZGI32(args, 6), WZGI32(args, 7), WZGI32(args, 8), WZGB(args, 9), WZGB(args, 10));
}

void F_Draw_Button(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    ButtonOf(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGB(args, 4));
}

void Shape_InitFunctions()
{
// The list gives the argument count before the function, while Function_Add takes them the other
// way round. The semicolon is part of the macro because the list's entries have no separators.
#define SHAPE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SHAPE_BUILTINS(SHAPE_REGISTER_BUILTIN)
#undef SHAPE_REGISTER_BUILTIN
}
