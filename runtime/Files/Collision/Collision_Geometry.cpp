/*
 * Tests a point or an axis-aligned rectangle against a rectangle, triangle or circle, using
 * nothing but the arguments. Rectangle tests first look for corners inside the shape and then for
 * a gap between the two. They differ in how they treat edges and reversed corners, so one cannot
 * stand in for another without changing results at the borders.
 */
#include "Files/Collision/Collision_Geometry.h"

#include <algorithm>
#include <cmath>

bool Geometry_PointInRectangle(float px, float py, float x1, float y1, float x2, float y2)
{
    return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

// Writes the point as first vertex + t * a + s * b, with a and b the edges to the second and third
// vertex. For (2, 2) in the triangle (0, 0), (10, 0), (0, 10) both s and t are 0.2, and their sum
// of 0.4 is below 1.
bool Geometry_PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3)
{
    const float ax = x2 - x1;
    const float ay = y2 - y1;
    const float bx = x3 - x1;
    const float by = y3 - y1;
    const float cx = px - x1;
    const float cy = py - y1;
    const float aa = ax * ax + ay * ay;
    const float ab = ax * bx + ay * by;
    const float bb = bx * bx + by * by;
    const float ca = cx * ax + cy * ay;
    const float cb = cx * bx + cy * by;
    // Three points on a line can make the divisor 0. k is then infinite, s and t become infinite
    // or NaN, and the last test answers false.
    const float k = 1.0f / (aa * bb - ab * ab);
    const float s = (aa * cb - ca * ab) * k;
    const float t = (ca * bb - cb * ab) * k;
    return s >= 0.0f && t >= 0.0f && s + t < 1.0f;
}

bool Geometry_PointInCircle(float px, float py, float cx, float cy, float r)
{
    const float dx = px - cx;
    const float dy = py - cy;
    // A negative radius holds no point, since a root is not below 0.
    return std::sqrt(dx * dx + dy * dy) <= r;
}

namespace {
struct Box {
    float left, top, right, bottom;

    bool Holds(float x, float y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

// Lets callers give opposite corners in either order: (4, 4, 2, 2) becomes (2, 2, 4, 4).
Box Ordered(float x1, float y1, float x2, float y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}
}  // namespace

int Geometry_RectangleInRectangle(
    float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2)
{
    const Box source = Ordered(sx1, sy1, sx2, sy2);
    const Box destination = Ordered(dx1, dy1, dx2, dy2);
    // Two opposite corners are enough, because both boxes lie along the axes. A destination inside
    // the source does not count as inside and ends as 2.
    if (destination.Holds(source.left, source.top) && destination.Holds(source.right, source.bottom))
        return 1;
    // Closed boxes share a point exactly when they overlap on both axes.
    const bool apart = source.left > destination.right || destination.left > source.right
        || source.top > destination.bottom || destination.top > source.bottom;
    return apart ? 0 : 2;
}

int Geometry_RectangleInTriangle(
    float sx1, float sy1, float sx2, float sy2, float x1, float y1, float x2, float y2, float x3, float y3)
{
    const float cornerX[4] = {sx1, sx2, sx2, sx1};
    const float cornerY[4] = {sy1, sy1, sy2, sy2};
    int inside = 0;
    for (int corner = 0; corner < 4; ++corner)
        inside += Geometry_PointInTriangle(cornerX[corner], cornerY[corner], x1, y1, x2, y2, x3, y3) ? 1 : 0;
    // A triangle is convex, so four corners inside mean the whole box is inside.
    if (inside == 4)
        return 1;
    if (inside > 0)
        return 2;
    const float triangleX[3] = {x1, x2, x3};
    const float triangleY[3] = {y1, y2, y3};
    // With no corner inside, the shapes may still cross, or the triangle may lie in the box. The
    // axes are the box's two directions and a normal to each triangle edge; their lengths do not
    // matter, as ranges are compared along one axis at a time.
    const float axes[5][2] = {{1, 0}, {0, 1}, {y1 - y2, x2 - x1}, {y2 - y3, x3 - x2}, {y3 - y1, x1 - x3}};
    for (const auto& axis : axes) {
        float triangleLow = triangleX[0] * axis[0] + triangleY[0] * axis[1];
        float triangleHigh = triangleLow;
        for (int point = 1; point < 3; ++point) {
            const float projected = triangleX[point] * axis[0] + triangleY[point] * axis[1];
            triangleLow = std::min(triangleLow, projected);
            triangleHigh = std::max(triangleHigh, projected);
        }
        float boxLow = cornerX[0] * axis[0] + cornerY[0] * axis[1];
        float boxHigh = boxLow;
        for (int corner = 1; corner < 4; ++corner) {
            const float projected = cornerX[corner] * axis[0] + cornerY[corner] * axis[1];
            boxLow = std::min(boxLow, projected);
            boxHigh = std::max(boxHigh, projected);
        }
        // A single axis with a gap proves the shapes apart. Ranges that merely touch count as a
        // gap, so contact gives 2 only where a corner was already counted as inside.
        if (triangleLow >= boxHigh || boxLow >= triangleHigh)
            return 0;
    }
    return 2;
}

int Geometry_RectangleInCircle(float sx1, float sy1, float sx2, float sy2, float cx, float cy, float r)
{
    const auto squared = [cx, cy](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy); };
    // The centre clamped to the corners as given (not reordered).
    const float nearestX = std::max(sx1, std::min(cx, sx2));
    const float nearestY = std::max(sy1, std::min(cy, sy2));
    const float r2 = r * r;
    // Squares save the root, and touching counts as meeting. A negative radius acts here like its
    // positive value, unlike in the point test.
    if (squared(nearestX, nearestY) > r2)
        return 0;
    // A circle is convex too, so its four corner distances decide for the whole box.
    const bool allInside
        = squared(sx1, sy1) <= r2 && squared(sx2, sy1) <= r2 && squared(sx2, sy2) <= r2 && squared(sx1, sy2) <= r2;
    return allInside ? 1 : 2;
}
