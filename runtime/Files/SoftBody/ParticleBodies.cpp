// Particles against the world's solid fixtures: each particle nearer a fixture than its radius, or about
// to be within this step, is a contact; its velocity into the fixture is cut to what leaves it on the
// surface at its radius (a particle already inside is pushed out by a share of its depth per step), and
// a dynamic body takes the opposite impulse at the contact, with its own mass. Powder grains also meet
// the fixture's friction. A ray along each centre's path stops what is too fast for that.

#include <algorithm>
#include <cmath>

#include "Files/SoftBody/ParticleBodyMass.h"
#include "Files/SoftBody/ParticleSystem.h"

namespace {

// The children of the solid fixtures whose boxes meet an area, with their boxes.
struct SolidChild {
    b2Fixture* fixture;
    int32 index;
    b2AABB box;
};

class SolidsNear : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (fixture->IsSensor())
            return true;
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            children.push_back({fixture, child, fixture->GetAABB(child)});
        return true;
    }
    std::vector<SolidChild> children;
};

b2Vec2 NearestOnSegment(b2Vec2 from, b2Vec2 to, b2Vec2 point)
{
    const b2Vec2 along = to - from;
    const float lengthSquared = along.LengthSquared();
    const float share
        = lengthSquared > 0.0f ? std::clamp(b2Dot(point - from, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return from + share * along;
}

struct Surface {
    b2Vec2 point;    // nearest point of the surface
    b2Vec2 normal;   // out of the shape, towards the particle
    float distance;  // from the surface to the particle's centre, negative inside
};

// A segment (an edge, or a chain's child) seen from a point in the shape's own frame.
Surface SegmentSurface(b2Vec2 from, b2Vec2 to, float skin, b2Vec2 point)
{
    const b2Vec2 nearest = NearestOnSegment(from, to, point);
    b2Vec2 away = point - nearest;
    const float length = away.Normalize();
    // On the line itself: the side the segment's winding calls outside.
    if (length <= b2_epsilon) {
        away = b2Cross(to - from, 1.0f);
        if (away.Normalize() <= b2_epsilon)
            away.Set(0.0f, -1.0f);
    }
    return {nearest + skin * away, away, length - skin};
}

Surface PolygonSurface(const b2PolygonShape& polygon, b2Vec2 point)
{
    int32 face = 0;
    float deepest = -b2_maxFloat;
    for (int32 index = 0; index < polygon.m_count; ++index) {
        const float separation = b2Dot(polygon.m_normals[index], point - polygon.m_vertices[index]);
        if (separation > deepest) {
            deepest = separation;
            face = index;
        }
    }
    if (deepest <= 0.0f) {
        // Inside: out through the face it is least deep behind.
        const b2Vec2 normal = polygon.m_normals[face];
        return {point - (deepest - polygon.m_radius) * normal, normal, deepest - polygon.m_radius};
    }
    Surface nearest{b2Vec2_zero, b2Vec2_zero, b2_maxFloat};
    for (int32 index = 0; index < polygon.m_count; ++index) {
        const Surface edge = SegmentSurface(
            polygon.m_vertices[index], polygon.m_vertices[(index + 1) % polygon.m_count], polygon.m_radius, point);
        if (edge.distance < nearest.distance)
            nearest = edge;
    }
    return nearest;
}

// The surface of a fixture's child nearest to a point of the world.
Surface SurfaceOf(const b2Fixture& fixture, int32 child, b2Vec2 point)
{
    const b2Transform& frame = fixture.GetBody()->GetTransform();
    const b2Vec2 local = b2MulT(frame, point);
    Surface surface;
    switch (fixture.GetType()) {
    case b2Shape::e_circle: {
        const auto& circle = *static_cast<const b2CircleShape*>(fixture.GetShape());
        surface = SegmentSurface(circle.m_p, circle.m_p, circle.m_radius, local);
        break;
    }
    case b2Shape::e_polygon:
        surface = PolygonSurface(*static_cast<const b2PolygonShape*>(fixture.GetShape()), local);
        break;
    case b2Shape::e_edge: {
        const auto& edge = *static_cast<const b2EdgeShape*>(fixture.GetShape());
        surface = SegmentSurface(edge.m_vertex1, edge.m_vertex2, edge.m_radius, local);
        break;
    }
    default: {
        b2EdgeShape edge;
        static_cast<const b2ChainShape*>(fixture.GetShape())->GetChildEdge(&edge, child);
        surface = SegmentSurface(edge.m_vertex1, edge.m_vertex2, edge.m_radius, local);
        break;
    }
    }
    return {b2Mul(frame, surface.point), b2Mul(frame.q, surface.normal), surface.distance};
}

}  // namespace

float Particle_BodyInverseMass(const b2Body& body, b2Vec2 point, b2Vec2 direction)
{
    if (body.GetType() != b2_dynamicBody || body.GetMass() <= 0.0f)
        return 0.0f;
    const b2Vec2 centre = body.GetLocalCenter();
    const float inertia = body.GetInertia() - body.GetMass() * b2Dot(centre, centre);
    const float turn = b2Cross(point - body.GetWorldCenter(), direction);
    return 1.0f / body.GetMass() + (inertia > 0.0f ? turn * turn / inertia : 0.0f);
}

void ParticleSystem::FindBodyContacts(float timeStep)
{
    m_contacts.clear();
    // The solid fixtures around the particles and what they may reach in this step, gathered once:
    // each particle then tests only those.
    b2AABB around;
    around.lowerBound = around.upperBound = m_positions[0];
    float fastest = 0.0f;
    for (int32_t index = 0; index < Count(); ++index) {
        around.lowerBound = b2Min(around.lowerBound, m_positions[index]);
        around.upperBound = b2Max(around.upperBound, m_positions[index]);
        fastest = std::max(fastest, m_velocities[index].LengthSquared());
    }
    const float farthest = radius + timeStep * std::sqrt(fastest);
    if (!std::isfinite(farthest))
        return;
    around.lowerBound -= b2Vec2(farthest, farthest);
    around.upperBound += b2Vec2(farthest, farthest);
    SolidsNear solids;
    m_world->QueryAABB(&solids, around);
    if (solids.children.empty())
        return;
    for (int32_t index = 0; index < Count(); ++index) {
        if ((m_flags[index] & PARTICLE_FLAG_WALL) != 0)
            continue;
        const float travel = timeStep * m_velocities[index].Length();
        const b2Vec2 reach(radius + travel, radius + travel);
        b2AABB near;
        near.lowerBound = m_positions[index] - reach;
        near.upperBound = m_positions[index] + reach;
        for (const SolidChild& child : solids.children) {
            if (!b2TestOverlap(child.box, near))
                continue;
            const Surface surface = SurfaceOf(*child.fixture, child.index, m_positions[index]);
            const float gap = surface.distance - radius;
            if (gap < travel + b2_linearSlop)
                m_contacts.push_back({index, child.fixture, surface.normal, surface.point, gap});
        }
    }
}

void ParticleSystem::SolveBodyContacts(float timeStep)
{
    const float inverseMass = 1.0f / std::max(ParticleMass(), b2_epsilon);
    for (const ParticleBodyContact& contact : m_contacts) {
        const int32_t index = contact.particle;
        if (InGroupOfKind(index, PARTICLE_GROUP_RIGID))
            continue;
        b2Body& body = *contact.fixture->GetBody();
        const b2Vec2 relative = m_velocities[index] - body.GetLinearVelocityFromWorldPoint(contact.point);
        const float approach = b2Dot(relative, contact.normal);
        const float allowed = Particle_AllowedApproach(contact.gap, timeStep);
        if (approach >= allowed)
            continue;
        const float bodyInverse = Particle_BodyInverseMass(body, contact.point, contact.normal);
        const float impulse = (allowed - approach) / (inverseMass + bodyInverse);
        // A particle flung past every number must not hand its infinity to a body of the world.
        if (!std::isfinite(impulse))
            continue;
        b2Vec2 change = (impulse * inverseMass) * contact.normal;
        b2Vec2 pushed = impulse * contact.normal;
        if ((m_flags[index] & PARTICLE_FLAG_POWDER) != 0) {
            const b2Vec2 tangent = b2Cross(contact.normal, 1.0f);
            const float sliding = b2Dot(relative, tangent);
            const float tangentInverse = inverseMass + Particle_BodyInverseMass(body, contact.point, tangent);
            const float most = contact.fixture->GetFriction() * impulse;
            const float held = std::clamp(-sliding / tangentInverse, -most, most);
            change += (held * inverseMass) * tangent;
            pushed += held * tangent;
        }
        m_velocities[index] += change;
        if (bodyInverse > 0.0f)
            body.ApplyLinearImpulse(-pushed, contact.point, true);
    }
}

void ParticleSystem::Collide(const std::vector<b2Vec2>& before)
{
    // The solid fixtures along the paths, gathered once.
    b2AABB around;
    around.lowerBound = around.upperBound = m_positions[0];
    for (int32_t index = 0; index < Count(); ++index) {
        around.lowerBound = b2Min(around.lowerBound, b2Min(before[index], m_positions[index]));
        around.upperBound = b2Max(around.upperBound, b2Max(before[index], m_positions[index]));
    }
    SolidsNear solids;
    m_world->QueryAABB(&solids, around);
    if (solids.children.empty())
        return;
    for (int32_t index = 0; index < Count(); ++index) {
        const b2Vec2 from = before[index], to = m_positions[index];
        // A rigid group's particles keep their shape; its contacts stopped it.
        if (from == to || InGroupOfKind(index, PARTICLE_GROUP_RIGID))
            continue;
        b2AABB path;
        path.lowerBound = b2Min(from, to);
        path.upperBound = b2Max(from, to);
        b2RayCastInput ray{from, to, 1.0f};
        bool hit = false;
        b2Vec2 normal(0.0f, 0.0f);
        for (const SolidChild& child : solids.children) {
            b2RayCastOutput output;
            if (!b2TestOverlap(child.box, path) || !child.fixture->RayCast(&output, ray, child.index))
                continue;
            // The nearest surface so far: later tests need only reach it.
            ray.maxFraction = output.fraction;
            normal = output.normal;
            hit = true;
        }
        if (!hit)
            continue;
        // Back outside the surface at the particle's radius, with the speed into it taken away.
        m_positions[index] = from + ray.maxFraction * (to - from) + radius * normal;
        const float into = b2Dot(m_velocities[index], normal);
        if (into < 0.0f)
            m_velocities[index] -= into * normal;
    }
}
