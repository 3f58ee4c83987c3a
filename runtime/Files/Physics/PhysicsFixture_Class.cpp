/*
 * Builds physics fixture templates step by step and keeps them in a map by id. A shape setter
 * drops the earlier shape and its points; circles, boxes and edges are whole at once, while
 * polygons and chains start empty and collect points through AddPoint. Finalise then checks the
 * result and, for those two, builds the library's shape from the points. It has to run after the
 * last point, since until then a new polygon or chain shape holds no vertices.
 */
#include "Files/Physics/PhysicsFixture_Class.h"

#include <cmath>
#include <unordered_map>

#include "Files/Physics/PhysicsShapes.h"
#include "Files/Value/Error.h"

namespace {

// Collinear points within this of a polygon edge's line make it concave.
constexpr float CONVEXITY_TOLERANCE = -0.00001f;

// Counts on through deletions and clears, so an old id does not find a newer fixture.
int32_t s_lastFixtureId = 0;

std::unordered_map<int32_t, std::unique_ptr<CPhysicsFixture>>& Templates()
{
    // 1024 is the starting number of buckets, not a limit.
    static std::unordered_map<int32_t, std::unique_ptr<CPhysicsFixture>> templates(1024);
    return templates;
}

}  // namespace

CPhysicsFixture::CPhysicsFixture() : id(++s_lastFixtureId)
{
    definition.friction = 0.2f;
    definition.restitution = 0.0f;
    definition.density = 0.0f;
    definition.isSensor = false;
    definition.filter.categoryBits = 1;
    definition.filter.maskBits = 0xFFFF;
    definition.filter.groupIndex = 0;
}

void CPhysicsFixture::ClearShape()
{
    m_shape.reset();
    // A fresh vector is assigned because clear() would keep the old capacity.
    m_points = std::vector<b2Vec2>();
    m_keepsPoints = false;
}

void CPhysicsFixture::SetCircleShape(float radius)
{
    ClearShape();
    // A negative radius or half extent would turn the shape inside out: its size is what counts.
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = std::fabs(radius);
    m_shape = std::move(circle);
}

void CPhysicsFixture::SetBoxShape(float halfWidth, float halfHeight)
{
    ClearShape();
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(std::fabs(halfWidth), std::fabs(halfHeight));
    m_shape = std::move(box);
}

void CPhysicsFixture::SetEdgeShape(float x1, float y1, float x2, float y2)
{
    ClearShape();
    // The ends are kept for the length check in Finalise, but m_keepsPoints stays false, so
    // AddPoint refuses more.
    m_points = {b2Vec2(x1, y1), b2Vec2(x2, y2)};
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(m_points[0], m_points[1]);
    m_shape = std::move(edge);
}

void CPhysicsFixture::SetPolygonShape()
{
    ClearShape();
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->m_count = 0;
    m_shape = std::move(polygon);
    m_points.reserve(PHYSICS_POLYGON_POINTS);
    m_keepsPoints = true;
}

void CPhysicsFixture::SetChainShape(bool loop)
{
    ClearShape();
    m_shape = std::make_unique<b2ChainShape>();
    chainLoop = loop;
    m_points.reserve(PHYSICS_POLYGON_POINTS);
    m_keepsPoints = true;
}

void CPhysicsFixture::SetPointCapacity(int32_t capacity)
{
    // Points beyond a smaller capacity are cut off the end. A new vector is built because reserve
    // cannot shrink the old one.
    std::vector<b2Vec2> resized(m_points.begin(), m_points.begin() + std::min<size_t>(m_points.size(), capacity));
    resized.reserve(capacity);
    m_points = std::move(resized);
}

// Tests each edge a-b against the other points with a cross product that must be above the
// tolerance. For the edge (0,0) to (10,0), the point (5,5) gives 5*10 - 5*0 = 50 and passes, while
// (5,-5) gives -50 and fails; with y pointing down, that is clockwise order. A point exactly on
// the line gives 0 and passes, so flat polygons are left for Finalise to refuse.
bool CPhysicsFixture::PolygonIsConvexClockwise() const
{
    const size_t count = m_points.size();
    for (size_t i = 0; i < count; ++i) {
        const b2Vec2 a = m_points[i], b = m_points[(i + 1) % count];
        for (size_t j = 0; j < count; ++j) {
            if (j == i || j == (i + 1) % count)
                continue;
            const b2Vec2 p = m_points[j];
            if ((p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y) <= CONVEXITY_TOLERANCE)
                return false;
        }
    }
    return true;
}

bool CPhysicsFixture::AddPoint(float x, float y)
{
    if (!m_shape) {
        Error_Raise("physics_fixture_add_point called without shape having been set");
        return false;
    }
    if (!m_keepsPoints)
        return false;
    if (m_shape->GetType() == b2Shape::e_polygon) {
        if (m_points.size() >= PHYSICS_POLYGON_POINTS)
            return false;
        m_points.emplace_back(x, y);
        // Two points have no winding yet, so the test starts with the third.
        if (m_points.size() >= 3 && !PolygonIsConvexClockwise()) {
            Error_Raise("ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise", id);
            return false;
        }
        return true;
    }
    // A chain has no point limit here: a full list of 16 points grows to a capacity of 24.
    if (m_points.size() == m_points.capacity())
        SetPointCapacity(static_cast<int32_t>(m_points.size() * 3 / 2));
    m_points.emplace_back(x, y);
    return true;
}

bool CPhysicsFixture::Finalise(const char* objectName)
{
    if (!m_shape)
        return true;
    // Shapes made whole by their setter: a box of no area and an edge of no length are refused here, as
    // the library would assert on them.
    if (m_shape->GetType() == b2Shape::e_edge
        && b2DistanceSquared(m_points[0], m_points[1]) <= b2_linearSlop * b2_linearSlop) {
        Error_Raise("The edge shape for fixture %d has both ends at one place", id);
        return false;
    }
    if (!m_keepsPoints && m_shape->GetType() == b2Shape::e_polygon) {
        // Only a box is a polygon without kept points, so its corners are read from the shape
        // itself.
        const auto* box = static_cast<const b2PolygonShape*>(m_shape.get());
        if (!Physics_PolygonIsSound(box->m_vertices, box->m_count)) {
            Error_Raise("The polygon shape for fixture %d has no area: its points lie on one line or at one place", id);
            return false;
        }
    }
    if (!m_keepsPoints)
        return true;
    const auto count = static_cast<int32_t>(m_points.size());
    if (m_shape->GetType() == b2Shape::e_polygon) {
        if (count < 3) {
            Error_Raise("Too few vertices in polygon shape fixture for %s", objectName);
            return false;
        }
        if (!Physics_PolygonIsSound(m_points.data(), count)) {
            Error_Raise("The polygon shape for fixture %d has no area: its points lie on one line or at one place", id);
            return false;
        }
        Physics_MakePolygon(m_points.data(), count, static_cast<b2PolygonShape*>(m_shape.get()));
        return true;
    }
    // The library refuses chains of too few points and following points at one place.
    const int32_t least = chainLoop ? 3 : 2;
    bool sound = count >= least;
    // Only neighbours are compared, by squared distance, so a chain may come back to an earlier
    // place.
    for (int32_t index = 1; sound && index < count; ++index)
        sound = b2DistanceSquared(m_points[index - 1], m_points[index]) > b2_linearSlop * b2_linearSlop;
    // A loop also has an edge from its last point to its first.
    if (sound && chainLoop)
        sound = b2DistanceSquared(m_points[count - 1], m_points[0]) > b2_linearSlop * b2_linearSlop;
    if (!sound) {
        Error_Raise(
            "The chain shape for fixture %d needs %d points or more, no two following ones at one place", id, least);
        return false;
    }
    // A new shape is made because the library's create calls expect a chain without vertices; this
    // also lets Finalise run again on the same template.
    auto chain = std::make_unique<b2ChainShape>();
    if (chainLoop)
        chain->CreateLoop(m_points.data(), count);
    else
        chain->CreateChain(m_points.data(), count, m_points.front(), m_points.back());
    m_shape = std::move(chain);
    return true;
}

CPhysicsFixture* PhysicsFixture_Create()
{
    auto fixture = std::make_unique<CPhysicsFixture>();
    // Taken before the move, which leaves fixture null.
    CPhysicsFixture* made = fixture.get();
    Templates()[made->id] = std::move(fixture);
    return made;
}

CPhysicsFixture* PhysicsFixture_Find(int32_t id)
{
    auto found = Templates().find(id);
    return found != Templates().end() ? found->second.get() : nullptr;
}

// The map owns the fixtures: a pointer from Create or Find is dead once its id is deleted or the
// map is cleared.
bool PhysicsFixture_Delete(int32_t id) { return Templates().erase(id) > 0; }

void PhysicsFixtureMap_Clear() { Templates().clear(); }
