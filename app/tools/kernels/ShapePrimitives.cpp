/*
 * Turns shape parameters into vertex lists, each tagged with a kind that tells how its vertices
 * connect. A width first goes through Hairline, which picks between a single run of points and
 * pairs of points set half a width to either side. The curved shapes sample angles 15 degrees
 * apart and, like polygons, append through Add, which enforces the vertex limit. Polygons can also
 * end in a fault, because their input is a flat list of coordinates whose length may not fit the
 * reads. No state is kept between calls.
 */
#include "tools/kernels/ShapePrimitives.h"

#include <cmath>
#include <limits>

namespace qor::tools {

namespace {

constexpr double EPSILON = 1e-05;
constexpr double STEP = 15;
constexpr double PI = 3.14159265358979323846;

double Dcos(double degrees) { return std::cos(degrees * PI / 180); }
double Dsin(double degrees) { return std::sin(degrees * PI / 180); }
double Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
// Values within 1e-05 of each other count as equal, so neither is less than the other; the arc
// loop relies on this to stop next to its end angle.
bool Less(double a, double b) { return std::fabs(a - b) > EPSILON && a < b; }

// Drops a vertex silently once the list is full, so callers can append without checking the size.
void Add(Primitive& p, double x, double y)
{
    if (p.vertices.size() < PRIMITIVE_VERTICES)
        p.vertices.push_back({x, y});
}

}  // namespace

bool Hairline(double width) { return width < 0 || std::fabs(width) <= EPSILON; }

Primitive LineAdvanced(double x1, double y1, double x2, double y2, double width)
{
    if (Hairline(width))
        return {PRIMITIVE_LINE_STRIP, {{x1, y1}, {x2, y2}}};
    // (nx, ny) is the line's direction turned a quarter, then scaled to half the width. From (0,
    // 0) to (10, 0) at width 4 it becomes (0, -2), so the pairs lie at y -2 and y 2.
    double nx = y2 - y1, ny = x1 - x2;
    const double len = std::sqrt(nx * nx + ny * ny);
    nx = nx * width / len / 2;
    ny = ny * width / len / 2;
    return {PRIMITIVE_TRIANGLE_STRIP, {{x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}}};
}

Primitive ArcAdvanced(double x, double y, double radius, double start, double sweep, double width)
{
    // The step carries the sweep's sign. A sweep of 0 gives a step of 0, which is harmless because
    // the loop below then never runs.
    const double step = Sign(sweep) * STEP;
    const bool hairline = Hairline(width);
    const double outer = radius + width / 2, inner = radius - width / 2;
    Primitive p{hairline ? PRIMITIVE_LINE_STRIP : PRIMITIVE_TRIANGLE_STRIP, {}};
    const auto at = [&](double angle) {
        if (hairline) {
            // The sine is subtracted, so positive angles turn towards smaller y.
            Add(p, x + radius * Dcos(angle), y - radius * Dsin(angle));
        } else {
            Add(p, x + outer * Dcos(angle), y - outer * Dsin(angle));
            Add(p, x + inner * Dcos(angle), y - inner * Dsin(angle));
        }
    };
    // Compares magnitudes so that negative sweeps end too. A sweep of 100 samples 0 to 90 here, 7
    // angles, and the call after the loop adds 100 as the eighth.
    for (double i = 0; Less(std::fabs(i), std::fabs(sweep)); i += step) {
        at(start + i);
        // Ends long sweeps once nothing more would be kept. The limit is odd, so a full band ends
        // on an outer vertex without its inner partner.
        if (p.vertices.size() >= PRIMITIVE_VERTICES)
            break;
    }
    // The end angle is added apart from the loop, so the arc ends exactly on the sweep even when
    // that is no multiple of 15.
    at(start + sweep);
    return p;
}

Primitive RectangleAdvanced(double x1, double y1, double x2, double y2, bool outline, double width)
{
    // A strip needs the corners in zigzag order, unlike the outline below, which walks the
    // perimeter and repeats its first corner.
    if (!outline)
        return {PRIMITIVE_TRIANGLE_STRIP, {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}}};
    if (Hairline(width))
        return {PRIMITIVE_LINE_STRIP, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}};
    const double h = width / 2;
    // With x1 < x2 and y1 < y2, the pairs are an outer and an inner corner, and the last pair
    // repeats the first to close the ring.
    return {PRIMITIVE_TRIANGLE_STRIP,
        {{x1 - h, y1 - h}, {x1 + h, y1 + h}, {x2 + h, y1 - h}, {x2 - h, y1 + h}, {x2 + h, y2 + h}, {x2 - h, y2 - h},
            {x1 - h, y2 + h}, {x1 + h, y2 - h}, {x1 - h, y1 - h}, {x1 + h, y1 + h}}};
}

Primitive CircleAdvanced(double x, double y, double radius, bool outline, double width)
{
    Primitive p;
    const bool band = outline && !Hairline(width);
    p.kind = !outline ? PRIMITIVE_TRIANGLE_FAN : band ? PRIMITIVE_TRIANGLE_STRIP : PRIMITIVE_LINE_STRIP;
    if (!outline)
        Add(p, x, y);
    const double outer = radius + width / 2, inner = radius - width / 2;
    // Both 360 and 0 are sampled, giving 25 angles whose ends coincide and close the circle. The
    // filled fan has its centre in front of them.
    for (double a = 360; a >= 0; a -= STEP)
        if (band) {
            Add(p, x + outer * Dcos(a), y + outer * Dsin(a));
            Add(p, x + inner * Dcos(a), y + inner * Dsin(a));
        } else {
            Add(p, x + radius * Dcos(a), y + radius * Dsin(a));
        }
    return p;
}

Primitive CapsuleAdvanced(double x1, double y1, double x2, double y2, double radius, bool outline, double width)
{
    const double len = std::sqrt((x1 - x2) * (x1 - x2) + (y2 - y1) * (y2 - y1));
    // (px, py) is perpendicular to the axis with the radius as its length, and a0 is its angle,
    // where the first cap starts.
    const double px = (y2 - y1) / len * radius, py = (x1 - x2) / len * radius;
    const double a0 = std::atan2(py, px) * 180 / PI;
    const bool band = outline && !Hairline(width);
    Primitive p{!outline ? PRIMITIVE_TRIANGLE_FAN : band ? PRIMITIVE_TRIANGLE_STRIP : PRIMITIVE_LINE_STRIP, {}};
    if (!outline)
        Add(p, (x1 + x2) / 2, (y1 + y2) / 2);
    const double ro = radius + width / 2, ri = radius - width / 2;
    // Thirteen samples cover half a turn with decreasing angle. For an axis from (0, 0) to (10, 0)
    // with radius 1, a0 is -90, so the first cap runs from (0, -1) through (-1, 0) to (0, 1).
    const auto cap = [&](double cx, double cy, double from) {
        for (int k = 0; k <= 12; ++k) {
            const double a = from - STEP * k, c = Dcos(a), s = Dsin(a);
            if (band) {
                Add(p, cx + ro * c, cy + ro * s);
                Add(p, cx + ri * c, cy + ri * s);
            } else {
                Add(p, cx + radius * c, cy + radius * s);
            }
        }
    };
    cap(x1, y1, a0);
    // Starting where the first cap's angle ended makes the straight side the link between the two
    // caps.
    cap(x2, y2, a0 - 180);
    if (band) {
        // A full turn below a0 gives the first pair's direction again, which closes the band.
        const double c = Dcos(a0 - 360), s = Dsin(a0 - 360);
        Add(p, x1 + ro * c, y1 + ro * s);
        Add(p, x1 + ri * c, y1 + ri * s);
    } else {
        Add(p, x1 + px, y1 + py);
    }
    return p;
}

std::variant<Primitive, PolygonFault> PolygonAdvanced(std::span<const double> points, bool outline, double width)
{
    // Stays fractional for an odd number of entries: 5 entries give n 2.5 and count 2. The
    // remainders below use n, which decides where the wrap happens.
    const double n = static_cast<double>(points.size()) / 2;
    const long count = static_cast<long>(std::trunc(n));
    const long size = static_cast<long>(points.size());
    if (!outline || Hairline(width)) {
        Primitive p{outline ? PRIMITIVE_LINE_STRIP : PRIMITIVE_TRIANGLE_FAN, {}};
        for (long k = 0; k < count; ++k)
            Add(p, points[static_cast<size_t>(2 * k)], points[static_cast<size_t>(2 * k + 1)]);
        if (outline) {
            // The closing vertex reads the first two entries, so their presence is checked before
            // the read.
            if (size < 2)
                return PolygonFault{OutOfBounds{size, size}, true};
            Add(p, points[0], points[1]);
        }
        return p;
    }
    // One polygon edge as two parallel lines, y = slope * x + plus and y = slope * x + minus,
    // shifted half a width to either side; ox is the x part of that shift, needed when the edge is
    // vertical.
    struct Edge {
        double slope, minus, plus, ox;
    };
    std::vector<Edge> edges(static_cast<size_t>(count));
    const auto x = [&](long k) { return points[static_cast<size_t>(2 * k)]; };
    const auto y = [&](long k) { return points[static_cast<size_t>(2 * k + 1)]; };
    for (long k = 0; k < count; ++k) {
        const long j = static_cast<long>(std::fmod(static_cast<double>(k + 1), n));
        // The order of this list decides which index a fault reports. With 5 entries and k 1, j is
        // 2: indexes 4, 2 and then 5 are tested, and 5 is reported.
        for (long index : {2 * j, 2 * k, 2 * j + 1, 2 * k + 1})
            if (index >= size)
                return PolygonFault{OutOfBounds{index, size}, false};
        const double dx = x(j) - x(k), dy = y(j) - y(k);
        const double len = std::sqrt(dy * dy + dx * dx);
        const double ox = dy * width / 2 / len, oy = -dx * width / 2 / len;
        const double slope = dy / dx;
        edges[static_cast<size_t>(k)]
            = {slope, (y(k) - oy) - (x(k) - ox) * slope, (y(k) + oy) - (x(k) + ox) * slope, ox};
    }
    Primitive p{PRIMITIVE_TRIANGLE_STRIP, {}};
    long i = 0;
    // One join more than there are corners, so the first pair is repeated and closes the band; 4
    // corners give 5 joins and 10 vertices.
    const long joins = static_cast<long>(std::trunc(n + 1));
    for (long pass = 0; pass < joins; ++pass) {
        // An empty list still gets one pass, since joins is 1, and reports its fault here before
        // the remainder is taken.
        if (n == 0)
            return PolygonFault{ModByZero{}, true};
        const long j = static_cast<long>(std::fmod(static_cast<double>(i + 1), n));
        const Edge& a = edges[static_cast<size_t>(i)];
        const Edge& b = edges[static_cast<size_t>(j)];
        const double inf = std::numeric_limits<double>::infinity();
        double plusX, minusX, plusY, minusY;
        // A vertical edge has no usable intercept, so its x comes from a corner and its shift, and
        // y from the other edge's line. For corners (0, 0), (10, 0), (10, 10) at width 2, the
        // first join is (11, -1) and (9, 1).
        if (std::fabs(a.slope) == inf) {
            plusX = x(i) + a.ox;
            minusX = x(i) - a.ox;
            plusY = b.slope * plusX + b.plus;
            minusY = b.slope * minusX + b.minus;
        } else if (std::fabs(b.slope) == inf) {
            plusX = x(j) + b.ox;
            minusX = x(j) - b.ox;
            plusY = a.slope * plusX + a.plus;
            minusY = a.slope * minusX + a.minus;
        } else {
            // Equating the two shifted lines gives the x where they cross; y then follows from the
            // first edge.
            plusX = (b.plus - a.plus) / (a.slope - b.slope);
            minusX = (b.minus - a.minus) / (a.slope - b.slope);
            plusY = a.slope * plusX + a.plus;
            minusY = a.slope * minusX + a.minus;
        }
        Add(p, plusX, plusY);
        Add(p, minusX, minusY);
        i = static_cast<long>(std::fmod(static_cast<double>(i + 1), n));
    }
    return p;
}

}  // namespace qor::tools
