// The script library of shape primitives: six functions that scripts may call, each drawing one
// primitive on the current target. Each argument's first use is the language's own operation on
// the value, where the library first uses it, so a missing or mistyped argument raises the
// language's message at the same point; the vertices then come from the kernel.

#include <vector>

#include "AppLayer/Krl.h"
#include "tools/kernels/ShapePrimitives.h"

namespace {

using krl::Value;
using qor::tools::Primitive;

void Emit(const Primitive& p, const Value& colour)
{
    for (const qor::tools::Vertex& v : p.vertices)
        krl::draw_vertex_color(v.x, v.y, colour, 1);
    krl::draw_primitive_end();
}

// Draws `p` when nothing was begun for it yet.
void Draw(const Primitive& p, const Value& colour)
{
    krl::draw_primitive_begin(p.kind);
    Emit(p, colour);
}

// The first point of a circle or an arc on radius `r` at angle `a`, worked on the values.
void UsePoint(const Value& x, const Value& y, const Value& r, const Value& a)
{
    (void)(x + r * krl::dcos(a));
    (void)(y + r * krl::dsin(a));
}

}  // namespace

KRL_SCRIPT(DrawShapes) { }

// (x1, y1, x2, y2, width, colour)
KRL_SCRIPT(draw_line_advanced)
{
    const Value width = arg(4), colour = arg(5);
    if (width <= Value(0)) {
        krl::draw_primitive_begin(qor::tools::PRIMITIVE_LINE_STRIP);
        krl::draw_vertex_color(arg(0), arg(1), colour, 1);
        krl::draw_vertex_color(arg(2), arg(3), colour, 1);
        krl::draw_primitive_end();
        return;
    }
    const Value nx = arg(3) - arg(1), ny = arg(0) - arg(2);
    (void)(nx * width);
    Draw(qor::tools::LineAdvanced(arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Real(), width.Real()), colour);
}

// (x, y, radius, start, sweep, width, colour)
KRL_SCRIPT(draw_arc_advanced)
{
    const Value sweep = arg(4), width = arg(5), colour = arg(6);
    (void)krl::sign(sweep);
    const bool hairline = width <= Value(0);
    const Value radius = hairline ? arg(2) : arg(2) + width / Value(2);
    const Primitive p = qor::tools::ArcAdvanced(
        arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Real(), sweep.Real(), hairline ? 0 : width.Real());
    krl::draw_primitive_begin(p.kind);
    UsePoint(arg(0), arg(1), radius, Value(0) < krl::abs(sweep) ? arg(3) + Value(0) : arg(3) + sweep);
    Emit(p, colour);
}

// (x1, y1, x2, y2, colour, [outline], [width])
KRL_SCRIPT(draw_rectangle_advanced)
{
    const Value colour = arg(4), width = arg(6);
    const bool outline = arg(5).Truthy();
    if (!outline || width <= Value(0)) {
        krl::draw_primitive_begin(outline ? qor::tools::PRIMITIVE_LINE_STRIP : qor::tools::PRIMITIVE_TRIANGLE_STRIP);
        krl::draw_vertex_color(arg(0), arg(1), colour, 1);
        krl::draw_vertex_color(arg(2), arg(1), colour, 1);
        const Primitive p = qor::tools::RectangleAdvanced(
            arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Real(), outline, outline ? 0 : 1);
        Emit({p.kind, {p.vertices.begin() + 2, p.vertices.end()}}, colour);
        return;
    }
    const Value h = width / Value(2);
    krl::draw_primitive_begin(qor::tools::PRIMITIVE_TRIANGLE_STRIP);
    (void)(arg(0) - h);
    (void)(arg(1) - h);
    (void)(arg(2) + h);
    (void)(arg(3) + h);
    Emit(qor::tools::RectangleAdvanced(arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Real(), true, width.Real()),
        colour);
}

// (x, y, radius, colour, [outline], [width])
KRL_SCRIPT(draw_circle_advanced)
{
    const Value colour = arg(3), width = arg(5);
    const bool outline = arg(4).Truthy();
    const bool band = outline && !(width <= Value(0));
    const Value radius = band ? arg(2) + width / Value(2) : arg(2);
    const Primitive p
        = qor::tools::CircleAdvanced(arg(0).Real(), arg(1).Real(), arg(2).Real(), outline, band ? width.Real() : 0);
    krl::draw_primitive_begin(p.kind);
    if (!outline)
        krl::draw_vertex_color(arg(0), arg(1), colour, 1);
    UsePoint(arg(0), arg(1), radius, 360);
    Emit(outline ? p : Primitive{p.kind, {p.vertices.begin() + 1, p.vertices.end()}}, colour);
}

// (x1, y1, x2, y2, radius, colour, [outline], [width])
KRL_SCRIPT(draw_capsule_advanced)
{
    const Value x1 = arg(0), y1 = arg(1), x2 = arg(2), y2 = arg(3), radius = arg(4), colour = arg(5), width = arg(7);
    const bool outline = arg(6).Truthy();
    const Value length = krl::sqrt((x1 - x2) * (x1 - x2) + (y2 - y1) * (y2 - y1));
    (void)((y2 - y1) / length * radius);
    const bool band = outline && !(width <= Value(0));
    if (band)
        (void)(radius + width / Value(2));
    Draw(qor::tools::CapsuleAdvanced(
             x1.Real(), y1.Real(), x2.Real(), y2.Real(), radius.Real(), outline, band ? width.Real() : 0),
        colour);
}

// (points, colour, [outline], [width])
KRL_SCRIPT(draw_polygon_advanced)
{
    const Value points = arg(0), colour = arg(1), width = arg(3);
    const bool outline = arg(2).Truthy();
    (void)(krl::array_length(points) / Value(2));
    const bool band = outline && !(width <= Value(0));
    std::vector<double> coordinates;
    for (int at = 0; at < points.ArrayLength(); ++at)
        coordinates.push_back(Value(points[at]).Real());
    const auto drawn = qor::tools::PolygonAdvanced(coordinates, outline, band ? width.Real() : 0);
    if (const Primitive* p = std::get_if<Primitive>(&drawn)) {
        Draw(*p, colour);
        return;
    }
    // The language raises the fault itself, by making the read or the remainder that fails.
    const qor::tools::PolygonFault& fault = std::get<qor::tools::PolygonFault>(drawn);
    if (fault.begun)
        krl::draw_primitive_begin(band ? qor::tools::PRIMITIVE_TRIANGLE_STRIP : qor::tools::PRIMITIVE_LINE_STRIP);
    if (const auto* bounds = std::get_if<qor::tools::OutOfBounds>(&fault.error))
        (void)Value(points[static_cast<double>(bounds->index)]);
    else
        (void)krl::Mod(Value(1), Value(0));
}
