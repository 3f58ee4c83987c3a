#pragma once
// The vertices of the script library's shape primitives: lines, arcs, rectangles, circles,
// capsules and polygons, each a hairline (a line strip), a band of a given width (a triangle
// strip) or, for the closed shapes, filled. Angles in degrees; widths up to 1e-05 count as 0.

#include <cstddef>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qor::tools {

constexpr int PRIMITIVE_LINE_STRIP = 3;
constexpr int PRIMITIVE_TRIANGLE_STRIP = 5;
constexpr int PRIMITIVE_TRIANGLE_FAN = 6;
// What one primitive keeps; later vertices are dropped.
constexpr size_t PRIMITIVE_VERTICES = 1001;

struct Vertex {
    double x = 0, y = 0;
};

struct Primitive {
    int kind = 0;
    std::vector<Vertex> vertices;
};

// Whether a width draws the hairline.
bool Hairline(double width);

Primitive LineAdvanced(double x1, double y1, double x2, double y2, double width);
Primitive ArcAdvanced(double x, double y, double radius, double start, double sweep, double width);
Primitive RectangleAdvanced(double x1, double y1, double x2, double y2, bool outline, double width);
Primitive CircleAdvanced(double x, double y, double radius, bool outline, double width);
Primitive CapsuleAdvanced(double x1, double y1, double x2, double y2, double radius, bool outline, double width);

// A polygon's reads that the language refuses: past the end of the points, or a remainder by 0.
struct OutOfBounds {
    long index = 0, size = 0;
};
struct ModByZero { };
// The primitive; or the error with whether the primitive had been begun when it was raised.
struct PolygonFault {
    std::variant<OutOfBounds, ModByZero> error;
    bool begun = false;
};
std::variant<Primitive, PolygonFault> PolygonAdvanced(std::span<const double> points, bool outline, double width);

}  // namespace qor::tools
