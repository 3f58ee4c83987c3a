/*
 * Wraps one library body for an instance: it hands out ids for the body's fixtures, applies forces
 * and velocities, and takes down what depends on the body before the body goes. Fixture calls look
 * the id up first, and an id without a fixture reads as 0 or does nothing. Values the library
 * would assert on are mostly caught here before they reach it. The object holds a plain pointer to
 * its world and uses it in its destructor, so it has to be destroyed while that world still
 * exists.
 */
#include "Files/Physics/PhysicsObject.h"

#include <algorithm>
#include <cmath>

#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsShapes.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Value/Error.h"

// The library would destroy the attached joints by itself along with the body, leaving their
// records with dangling pointers. Deleting them through their ids keeps the joint map in step.
void Physics_DestroyBody(b2World& world, b2Body* body)
{
    for (b2JointEdge* edge = body->GetJointList(); edge != nullptr;) {
        b2JointEdge* next = edge->next;
        if (CPhysicsJoint* record = PhysicsJoint_FindByJoint(edge->joint))
            PhysicsJoint_Delete(record->id);
        edge = next;
    }
    world.DestroyBody(body);
}

CPhysicsObject::CPhysicsObject(CPhysicsWorld* world, b2Body* body, b2Vec2 offset, int32_t category)
    : body(body), world(world), offset(offset), previousPosition(body->GetPosition()), category(category)
{
}

CPhysicsObject::~CPhysicsObject()
{
    // The world's contact entries are dropped while the fixtures still exist; destroying the body
    // frees them.
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        world->RemoveFixtureContacts(fixture);
    Physics_DestroyBody(world->world, body);
}

// Each call uses up an id, even when nothing is recorded. A null fixture is stored under its id,
// and one that is not on this body is not stored; FindFixture gives null for both.
int32_t CPhysicsObject::AddFixture(b2Fixture* fixture)
{
    const int32_t id = m_nextFixtureId++;
    if (fixture != nullptr) {
        bool onBody = false;
        // Compares addresses only and never reads through the given pointer, so one whose fixture
        // is already gone is not followed.
        for (b2Fixture* held = body->GetFixtureList(); held != nullptr && !onBody; held = held->GetNext())
            onBody = held == fixture;
        if (!onBody)
            return id;
    }
    m_fixtures[id] = fixture;
    return id;
}

b2Fixture* CPhysicsObject::FindFixture(int32_t id) const
{
    auto found = m_fixtures.find(id);
    return found != m_fixtures.end() ? found->second : nullptr;
}

bool CPhysicsObject::RemoveFixture(int32_t id)
{
    b2Fixture* fixture = FindFixture(id);
    if (fixture == nullptr)
        return false;
    // Has to come before DestroyFixture, after which the pointer no longer names a fixture.
    world->RemoveFixtureContacts(fixture);
    body->DestroyFixture(fixture);
    m_fixtures.erase(id);
    return true;
}

float CPhysicsObject::GetDensity(int32_t id) const
{
    const b2Fixture* fixture = FindFixture(id);
    return fixture != nullptr ? fixture->GetDensity() : 0.0f;
}

float CPhysicsObject::GetFriction(int32_t id) const
{
    const b2Fixture* fixture = FindFixture(id);
    return fixture != nullptr ? fixture->GetFriction() : 0.0f;
}

float CPhysicsObject::GetRestitution(int32_t id) const
{
    const b2Fixture* fixture = FindFixture(id);
    return fixture != nullptr ? fixture->GetRestitution() : 0.0f;
}

void CPhysicsObject::SetDensity(int32_t id, float value)
{
    b2Fixture* fixture = FindFixture(id);
    // A negative density would give the body a negative mass, on which the library asserts.
    if (fixture == nullptr || !Physics_CheckFinite("physics_set_density", {value}))
        return;
    const float previous = fixture->GetDensity();
    // Set on trial so that the mass check sees the new value. The body's own mass does not change
    // until ResetMassData, so a refusal only has to put the old density back.
    fixture->SetDensity(std::max(0.0f, value));
    if (!Physics_MassIsSound(*body, nullptr, 0.0f)) {
        fixture->SetDensity(previous);
        Error_Raise("physics_set_density: the density would give the body a mass the physics cannot take");
        return;
    }
    // Recomputes the mass from all fixtures, which also replaces values given earlier through
    // SetMassProperties.
    body->ResetMassData();
}

void CPhysicsObject::SetFriction(int32_t id, float value)
{
    if (b2Fixture* fixture = FindFixture(id))
        fixture->SetFriction(std::max(0.0f, value));
}

void CPhysicsObject::SetRestitution(int32_t id, float value)
{
    if (b2Fixture* fixture = FindFixture(id))
        fixture->SetRestitution(value);
}

void CPhysicsObject::Wake() { body->SetAwake(true); }

void CPhysicsObject::ApplyForce(float px, float py, float fx, float fy)
{
    if (body->GetType() == b2_dynamicBody)
        body->ApplyForce(b2Vec2(fx, fy), b2Vec2(px, py), true);
}

void CPhysicsObject::ApplyImpulse(float px, float py, float ix, float iy)
{
    if (body->GetType() == b2_dynamicBody)
        body->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(px, py), true);
}

// The point is turned and moved with the body, the force only turned. For a body at (10, 0) turned
// by 90 degrees, point (1, 0) becomes (10, 1) and force (5, 0) becomes (0, 5).
void CPhysicsObject::ApplyLocalForce(float lx, float ly, float fx, float fy)
{
    const b2Vec2 point = body->GetWorldPoint(b2Vec2(lx, ly));
    const b2Vec2 force = body->GetWorldVector(b2Vec2(fx, fy));
    ApplyForce(point.x, point.y, force.x, force.y);
}

void CPhysicsObject::ApplyLocalImpulse(float lx, float ly, float ix, float iy)
{
    const b2Vec2 point = body->GetWorldPoint(b2Vec2(lx, ly));
    const b2Vec2 impulse = body->GetWorldVector(b2Vec2(ix, iy));
    ApplyImpulse(point.x, point.y, impulse.x, impulse.y);
}

void CPhysicsObject::ApplyTorque(float torque)
{
    if (body->GetType() == b2_dynamicBody)
        body->ApplyTorque(torque, true);
}

void CPhysicsObject::ApplyAngularImpulse(float impulse)
{
    if (body->GetType() == b2_dynamicBody)
        body->ApplyAngularImpulse(impulse, true);
}

bool CPhysicsObject::SetMassProperties(float mass, float centreX, float centreY, float inertia)
{
    if (!Physics_CheckFinite("physics_mass_properties", {mass, centreX, centreY, inertia}))
        return false;
    b2MassData data;
    data.mass = mass;
    data.center.Set(centreX, centreY);
    data.I = inertia;
    // The library takes a mass of 0 or less as 1 and needs the inertia about the centre to stay above 0.
    const float libraryMass = mass > 0.0f ? mass : 1.0f;
    if (!Physics_AssertHook(
            inertia <= 0.0f || inertia - libraryMass * data.center.LengthSquared() > 0.0f, L"m_I > 0.0f"))
        return false;
    body->SetMassData(&data);
    return true;
}

bool CPhysicsObject::SetPosition(float x, float y)
{
    // Written as a negated "within the limit" so that NaN, for which every comparison is false, is
    // refused too.
    if (!(std::fabs(x) <= PHYSICS_COORDINATE_LIMIT && std::fabs(y) <= PHYSICS_COORDINATE_LIMIT)) {
        Error_Raise("%s", PHYSICS_TOO_FAR);
        return false;
    }
    body->SetTransform(b2Vec2(x, y), body->GetAngle());
    Wake();
    return true;
}

void CPhysicsObject::SetAngle(float degrees)
{
    body->SetTransform(body->GetPosition(), Physics_DegreesToRadians(degrees));
    Wake();
}

void CPhysicsObject::SetLinearVelocity(float vx, float vy)
{
    // The library ignores velocities on static bodies, so the type must change before the velocity
    // is set. A zero velocity leaves a static body static.
    if ((vx != 0.0f || vy != 0.0f) && body->GetType() == b2_staticBody)
        body->SetType(b2_kinematicBody);
    body->SetLinearVelocity(b2Vec2(vx, vy));
    Wake();
}

// Unlike a linear velocity, a spin does not turn a static body into a kinematic one.
void CPhysicsObject::SetAngularVelocity(float degreesPerSecond)
{
    if (body->GetType() != b2_staticBody)
        body->SetAngularVelocity(Physics_DegreesToRadians(degreesPerSecond));
    Wake();
}
