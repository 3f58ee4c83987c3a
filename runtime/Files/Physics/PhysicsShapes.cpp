/*
 * Builds, copies and checks shapes ahead of the library, answering null or false where the library
 * would assert. Physics_MakePolygon does the core work: it bounds the points, welds near ones,
 * finds their hull, then derives area, normals and centroid. Physics_PolygonIsSound runs it on a
 * scratch polygon, and Physics_MovedShape uses that answer for a moved polygon. The limit and mass
 * checks stand apart: they read a shape or a body and change neither, so a caller can ask them
 * before it commits to a fixture.
 */
#include "Files/Physics/PhysicsShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Far enough apart for the library to keep two points of a chain or an edge as two.
bool Apart(b2Vec2 a, b2Vec2 b) { return b2DistanceSquared(a, b) > b2_linearSlop * b2_linearSlop; }

// Twice the signed area of the triangle, positive when origin, a, b turn anticlockwise with y up:
// (0,0), (1,0), (0,1) gives 1, and points on one line give 0.
float Cross(b2Vec2 origin, b2Vec2 a, b2Vec2 b) { return b2Cross(a - origin, b - origin); }

}  // namespace

std::unique_ptr<b2Shape> Physics_MovedShape(const b2Shape& shape, b2Vec2 by)
{
    switch (shape.GetType()) {
    case b2Shape::e_circle: {
        auto circle = std::make_unique<b2CircleShape>(static_cast<const b2CircleShape&>(shape));
        circle->m_p += by;
        return circle;
    }
    case b2Shape::e_edge: {
        auto edge = std::make_unique<b2EdgeShape>(static_cast<const b2EdgeShape&>(shape));
        // Vertices 0 and 3 are the neighbours used to smooth collisions at the ends. They move
        // too, or the edge would be smoothed against places it has left.
        edge->m_vertex0 += by;
        edge->m_vertex1 += by;
        edge->m_vertex2 += by;
        edge->m_vertex3 += by;
        // Around 100000 m neighbouring floats lie about 0.008 m apart, so ends that were distinct
        // near the origin can round to one place.
        if (!Apart(edge->m_vertex1, edge->m_vertex2))
            return nullptr;
        return edge;
    }
    case b2Shape::e_polygon: {
        auto polygon = std::make_unique<b2PolygonShape>(static_cast<const b2PolygonShape&>(shape));
        // The normals stay as copied, since a translation changes no direction.
        for (int32 index = 0; index < polygon->m_count; ++index)
            polygon->m_vertices[index] += by;
        polygon->m_centroid += by;
        // The moved points must still make a polygon of an area, as the script's own points had to.
        if (!Physics_PolygonIsSound(polygon->m_vertices, polygon->m_count))
            return nullptr;
        return polygon;
    }
    case b2Shape::e_chain: {
        // A chain owns its vertex block: it is built anew rather than copied.
        const auto& source = static_cast<const b2ChainShape&>(shape);
        // The count includes the repeated first vertex of a closed loop, so rebuilding with
        // CreateChain and the moved neighbour vertices gives a loop again.
        std::vector<b2Vec2> vertices(source.m_vertices, source.m_vertices + source.m_count);
        for (b2Vec2& vertex : vertices)
            vertex += by;
        for (size_t index = 1; index < vertices.size(); ++index) {
            if (!Apart(vertices[index - 1], vertices[index]))
                return nullptr;
        }
        auto chain = std::make_unique<b2ChainShape>();
        chain->CreateChain(vertices.data(), source.m_count, source.m_prevVertex + by, source.m_nextVertex + by);
        return chain;
    }
    default:
        return nullptr;
    }
}

bool Physics_ShapeIsWithinLimit(const b2Shape& shape, const b2Transform& transform)
{
    // A chain has one child per edge, and each child has its own box, so testing child 0 alone
    // would miss the rest.
    for (int32 child = 0; child < shape.GetChildCount(); ++child) {
        b2AABB box;
        shape.ComputeAABB(&box, transform, child);
        for (float value : {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y}) {
            // Written as a negated comparison so that NaN, which fails every ordering test, is
            // refused as well.
            if (!(std::fabs(value) <= PHYSICS_COORDINATE_LIMIT))
                return false;
        }
    }
    return true;
}

bool Physics_MassIsSound(b2Body& body, const b2Shape* added, float density)
{
    if (body.GetType() != b2_dynamicBody)
        return true;
    // As the library sums it: masses, mass-weighted centres and inertias about the body's origin.
    double mass = 0.0, inertia = 0.0;
    b2Vec2 weighted(0.0f, 0.0f);
    auto add = [&](const b2Shape& shape, float shapeDensity) {
        // A fixture of zero density adds nothing to the library's sums, so it is left out here
        // too.
        if (shapeDensity == 0.0f)
            return;
        b2MassData data;
        shape.ComputeMass(&data, shapeDensity);
        mass += data.mass;
        weighted += data.mass * data.center;
        inertia += data.I;
    };
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        add(*fixture->GetShape(), fixture->GetDensity());
    if (added != nullptr)
        add(*added, density);
    if (!std::isfinite(mass) || !std::isfinite(inertia) || !std::isfinite(weighted.x) || !std::isfinite(weighted.y))
        return false;
    // With no inertia or a fixed rotation the library sets the inertia to zero and never reaches
    // its assert.
    if (inertia <= 0.0 || body.IsFixedRotation())
        return true;
    const b2Vec2 centre = mass > 0.0 ? static_cast<float>(1.0 / mass) * weighted : b2Vec2_zero;
    // The inertia moves from the origin to the centre of mass in float, to meet the same rounding
    // as the library. A disc of mass 1 and radius 0.1 placed 1000 m out has 1000000.005, which
    // float holds as 1000000; less 1 x 1000000 that leaves 0, so it is refused.
    const float libraryInertia = static_cast<float>(inertia) - static_cast<float>(mass) * b2Dot(centre, centre);
    return libraryInertia > 0.0f;
}

bool Physics_MakePolygon(const b2Vec2* points, int32_t count, b2PolygonShape* polygon)
{
    if (count < 3 || count > PHYSICS_POLYGON_POINTS)
        return false;
    // Points closer than half the library's slop are one point, as the library welds them.
    std::vector<b2Vec2> welded;
    for (int32_t index = 0; index < count; ++index) {
        const b2Vec2 point = points[index];
        if (!(std::fabs(point.x) <= PHYSICS_COORDINATE_LIMIT && std::fabs(point.y) <= PHYSICS_COORDINATE_LIMIT))
            return false;
        // Points are compared only with those already kept. With a slop of 0.005, a row at 0,
        // 0.002, 0.004, 0.006 keeps 0 and 0.004.
        const bool near = std::any_of(welded.begin(), welded.end(),
            [&](b2Vec2 kept) { return b2DistanceSquared(kept, point) < 0.25f * b2_linearSlop * b2_linearSlop; });
        if (!near)
            welded.push_back(point);
    }
    // The hull, anticlockwise in the library's frame (monotone chain; collinear points dropped).
    std::sort(welded.begin(), welded.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull;
    // The first pass walks left to right and makes the lower side, the second walks the reversed
    // points and makes the upper. The corners of a unit square come out as (0,0), (1,0), (1,1),
    // (0,1).
    for (int pass = 0; pass < 2 && welded.size() >= 3; ++pass) {
        const size_t start = hull.size();
        for (const b2Vec2& point : welded) {
            // Counting from start keeps the second pass from popping points that belong to the
            // first side.
            while (hull.size() >= start + 2 && Cross(hull[hull.size() - 2], hull.back(), point) <= 0.0f)
                hull.pop_back();
            hull.push_back(point);
        }
        // The last point of a side is the first of the other, so it is dropped here to appear
        // once.
        hull.pop_back();
        std::reverse(welded.begin(), welded.end());
    }
    const auto size = static_cast<int32_t>(hull.size());
    if (size < 3)
        return false;
    // The area and centroid measured from the first point, as the library measures them; the library's
    // mass and centroid need an area above its epsilon, with room for its rounding.
    double area = 0.0, cx = 0.0, cy = 0.0;
    // A fan of triangles from hull[0]. With that corner as zero, a triangle's centroid is (a + b)
    // / 3, weighted here by its area.
    for (int32_t index = 1; index + 1 < size; ++index) {
        const double ax = hull[index].x - hull[0].x, ay = hull[index].y - hull[0].y;
        const double bx = hull[index + 1].x - hull[0].x, by = hull[index + 1].y - hull[0].y;
        const double triangle = 0.5 * (ax * by - ay * bx);
        area += triangle;
        cx += triangle * (ax + bx) / 3.0;
        cy += triangle * (ay + by) / 3.0;
    }
    if (!(area > 16.0 * b2_epsilon))
        return false;
    polygon->m_count = size;
    for (int32_t index = 0; index < size; ++index) {
        const b2Vec2 edge = hull[(index + 1) % size] - hull[index];
        if (edge.LengthSquared() <= b2_epsilon * b2_epsilon)
            return false;
        polygon->m_vertices[index] = hull[index];
        // Turns the edge clockwise, which points outwards on an anticlockwise hull: the bottom
        // edge (1,0) gives (0,-1).
        polygon->m_normals[index] = b2Cross(edge, 1.0f);
        polygon->m_normals[index].Normalize();
    }
    polygon->m_centroid.Set(static_cast<float>(hull[0].x + cx / area), static_cast<float>(hull[0].y + cy / area));
    polygon->m_radius = b2_polygonRadius;
    return true;
}

bool Physics_PolygonIsSound(const b2Vec2* points, int32_t count)
{
    b2PolygonShape polygon;
    return Physics_MakePolygon(points, count, &polygon);
}
