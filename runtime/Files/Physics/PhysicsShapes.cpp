#include "Files/Physics/PhysicsShapes.h"

#include <cmath>
#include <vector>

#include "Files/Physics/PhysicsFixture_Class.h"

namespace {

// Far enough apart for the library to keep two points of a chain or an edge as two.
bool Apart(b2Vec2 a, b2Vec2 b) { return b2DistanceSquared(a, b) > b2_linearSlop * b2_linearSlop; }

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
        edge->m_vertex0 += by;
        edge->m_vertex1 += by;
        edge->m_vertex2 += by;
        edge->m_vertex3 += by;
        if (!Apart(edge->m_vertex1, edge->m_vertex2))
            return nullptr;
        return edge;
    }
    case b2Shape::e_polygon: {
        auto polygon = std::make_unique<b2PolygonShape>(static_cast<const b2PolygonShape&>(shape));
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
    for (int32 child = 0; child < shape.GetChildCount(); ++child) {
        b2AABB box;
        shape.ComputeAABB(&box, transform, child);
        for (float value : {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y}) {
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
    if (inertia <= 0.0 || body.IsFixedRotation())
        return true;
    const b2Vec2 centre = mass > 0.0 ? static_cast<float>(1.0 / mass) * weighted : b2Vec2_zero;
    const float libraryInertia = static_cast<float>(inertia) - static_cast<float>(mass) * b2Dot(centre, centre);
    return libraryInertia > 0.0f;
}
