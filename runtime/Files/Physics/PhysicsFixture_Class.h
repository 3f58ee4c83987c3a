#pragma once
// Fixture templates: a collision shape and its material, described once by scripts and copied into a
// library fixture each time it is bound to an instance. All lengths are metres.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Physics/PhysicsShapes.h"

class CPhysicsFixture {
public:
    CPhysicsFixture();

    void SetCircleShape(float radius);
    void SetBoxShape(float halfWidth, float halfHeight);
    void SetEdgeShape(float x1, float y1, float x2, float y2);
    void SetPolygonShape();
    void SetChainShape(bool loop);
    // False when refused: no shape (with a runtime error), a shape that takes no points, a ninth polygon
    // point, or a polygon that stops being convex and clockwise (with a runtime error; the point stays).
    bool AddPoint(float x, float y);
    void SetPointCapacity(int32_t capacity);
    // Builds the polygon or chain from the collected points before a binding; false (with a runtime
    // error, naming the object of the instance it is bound to) when they make no sound shape, and the
    // binding is refused.
    bool Finalise(const char* objectName);
    const b2Shape* Shape() const { return m_shape.get(); }
    b2Shape* Shape() { return m_shape.get(); }
    const std::vector<b2Vec2>& Points() const { return m_points; }
    int32_t PointCapacity() const { return static_cast<int32_t>(m_points.capacity()); }

    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool awake = true;
    bool kinematic = false;
    bool chainLoop = false;
    int32_t id;
    // The shape pointer of the definition is filled at binding from the owned shape.
    b2FixtureDef definition;

private:
    void ClearShape();
    bool PolygonIsConvexClockwise() const;

    std::unique_ptr<b2Shape> m_shape;
    // The collected points of a polygon, chain or edge; empty and unused for circles and boxes.
    std::vector<b2Vec2> m_points;
    bool m_keepsPoints = false;
};

CPhysicsFixture* PhysicsFixture_Create();
CPhysicsFixture* PhysicsFixture_Find(int32_t id);
bool PhysicsFixture_Delete(int32_t id);
// Deletes every template (game end).
void PhysicsFixtureMap_Clear();
