#include "Files/Physics/PhysicsShapes.h"

#include <vector>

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
        return edge;
    }
    case b2Shape::e_polygon: {
        auto polygon = std::make_unique<b2PolygonShape>(static_cast<const b2PolygonShape&>(shape));
        for (int32 index = 0; index < polygon->m_count; ++index)
            polygon->m_vertices[index] += by;
        polygon->m_centroid += by;
        return polygon;
    }
    case b2Shape::e_chain: {
        // A chain owns its vertex block: it is built anew rather than copied.
        const auto& source = static_cast<const b2ChainShape&>(shape);
        std::vector<b2Vec2> vertices(source.m_vertices, source.m_vertices + source.m_count);
        for (b2Vec2& vertex : vertices)
            vertex += by;
        auto chain = std::make_unique<b2ChainShape>();
        chain->CreateChain(vertices.data(), source.m_count, source.m_prevVertex + by, source.m_nextVertex + by);
        return chain;
    }
    default:
        return nullptr;
    }
}
