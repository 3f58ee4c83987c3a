#pragma once
// An instance's body in its room's physics world, with the fixtures bound to it by id.

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>

class CPhysicsWorld;

class CPhysicsObject {
public:
    CPhysicsObject(CPhysicsWorld* world, b2Body* body, b2Vec2 offset, int32_t category);
    // Deletes the records of the body's joints and destroys the body in its world.
    ~CPhysicsObject();
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;

    // The id of the fixture: the next id, taken whatever follows (ids are per body, never reused).
    int32_t AddFixture(b2Fixture* fixture);
    bool RemoveFixture(int32_t id);
    b2Fixture* FindFixture(int32_t id) const;

    float GetDensity(int32_t id) const;
    float GetFriction(int32_t id) const;
    float GetRestitution(int32_t id) const;
    void SetDensity(int32_t id, float value);
    void SetFriction(int32_t id, float value);
    void SetRestitution(int32_t id, float value);

    // Library units; only dynamic bodies take them, each woken first.
    void ApplyForce(float px, float py, float fx, float fy);
    void ApplyImpulse(float px, float py, float ix, float iy);
    void ApplyLocalForce(float lx, float ly, float fx, float fy);
    void ApplyLocalImpulse(float lx, float ly, float ix, float iy);
    void ApplyTorque(float torque);
    void ApplyAngularImpulse(float impulse);
    // False (with a runtime error) for mass data the library would assert on.
    bool SetMassProperties(float mass, float centreX, float centreY, float inertia);

    // Metres; the angle keeps. False (with a runtime error) beyond the library's reach.
    bool SetPosition(float x, float y);
    // Degrees to radians without the sign change of script angles; the position keeps.
    void SetAngle(float degrees);
    // A non-zero velocity turns a static body kinematic.
    void SetLinearVelocity(float vx, float vy);
    void SetAngularVelocity(float degreesPerSecond);

    // The outlines of the body's circles and polygons and its joints, in pixels, in the current colour.
    void DebugDraw(float metresToPixels) const;
    void DebugDrawJoints(float metresToPixels) const;

    b2Body* body;
    CPhysicsWorld* world;
    // Pixels; non-zero only for bodies made with the offset moving the body.
    b2Vec2 offset;
    b2Vec2 previousPosition;
    int32_t category;

private:
    void Wake();

    int32_t m_nextFixtureId = 0;
    std::unordered_map<int32_t, b2Fixture*> m_fixtures{16};
};

// The one place a body leaves a world: the records of its joints first, then the body.
void Physics_DestroyBody(b2World& world, b2Body* body);
