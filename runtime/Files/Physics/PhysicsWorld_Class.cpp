/*
 * Sets up a physics world, paces its steps and answers questions about the contact whose events
 * are running. During a library step the listener pushes contacts onto the world's stack; later
 * one entry is exposed as currentContact. The contact queries all go through ContactOf, which
 * yields nothing unless the asking instance owns one of the two bodies. Removing a fixture clears
 * it from both the stack and the current entry, so later queries do not follow a dead pointer.
 */
#include "Files/Physics/PhysicsWorld_Class.h"

#include <algorithm>
#include <cmath>

CInstance* Physics_BodyInstance(b2Body* body)
{
    return reinterpret_cast<CInstance*>(body->GetUserData().pointer);
}

bool Physics_ScaleIsSound(float scale) { return std::isfinite(scale) && scale > 0.0f; }

CPhysicsWorld::CPhysicsWorld(float scale, int32_t updateSpeed)
    : world(b2Vec2(0.0f, 10.0f)), particles(&world), listener(this), updateSpeed(updateSpeed), frameRate(updateSpeed),
      scale(scale)
{
    Init();
}

// The particles and the listener are bound to this new world, not to the source's, and contacts
// are not carried over.
CPhysicsWorld::CPhysicsWorld(const CPhysicsWorld& source)
    : world(source.world.GetGravity()), particles(&world), listener(this), updateSpeed(source.updateSpeed),
      frameRate(source.frameRate), iterations(source.iterations), scale(source.scale)
{
    Init();
}

void CPhysicsWorld::Init()
{
    paused = false;
    currentContact = nullptr;
    m_groups.clear();
    world.SetContactListener(&listener);
    for (CollisionCategory& category : categories)
        category = CollisionCategory{};
}

int32_t CPhysicsWorld::StepRate() const
{
    // Without a usable frame rate there is no per-frame limit to work out.
    if (frameRate <= 0)
        return updateSpeed;
    // At 60 frames a second an update speed of 60000 is cut to 60 x 100 = 6000. The product is
    // taken in 64 bits because a large frame rate would overflow 32.
    return static_cast<int32_t>(std::min<int64_t>(updateSpeed, int64_t{frameRate} * PHYSICS_STEPS_PER_FRAME_LIMIT));
}

void CPhysicsWorld::SetGravity(float gx, float gy)
{
    world.SetGravity(b2Vec2(gx, gy));
    if (gx == 0.0f && gy == 0.0f)
        return;
    // Sleeping bodies are skipped by the solver, so without waking them they would hang where they
    // rest under the new gravity.
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody)
            body->SetAwake(true);
    }
}

void CPhysicsWorld::RemoveFixtureContacts(const b2Fixture* fixture)
{
    contacts.RemoveFixture(fixture);
    // One cleared side is enough for ContactOf to return null, after which the point count is 0
    // and the other queries return false.
    if (currentContact != nullptr && currentContact->fixtureA == fixture)
        currentContact->fixtureA = nullptr;
    if (currentContact != nullptr && currentContact->fixtureB == fixture)
        currentContact->fixtureB = nullptr;
}

void CRunnerContactListener::BeginContact(b2Contact* contact)
{
    // Sensor contacts are never solved, so PostSolve does not see them and this is the place to
    // record them.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
        m_world->AddContact(contact);
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) { m_world->AddContact(contact); }

const PhysicsContactEntry* CPhysicsWorld::ContactOf(const CInstance* instance) const
{
    const PhysicsContactEntry* entry = currentContact;
    if (entry == nullptr || entry->fixtureA == nullptr || entry->fixtureB == nullptr)
        return nullptr;
    const bool involved = Physics_BodyInstance(entry->fixtureA->GetBody()) == instance
        || Physics_BodyInstance(entry->fixtureB->GetBody()) == instance;
    return involved ? entry : nullptr;
}

int32_t CPhysicsWorld::GetContactPointCount(const CInstance* instance) const
{
    const PhysicsContactEntry* entry = ContactOf(instance);
    int32_t total = 0;
    for (int32_t index = 0; entry != nullptr && index < entry->manifoldCount; ++index)
        total += entry->manifolds[index].pointCount;
    return total;
}

bool CPhysicsWorld::FindContactPoint(const CInstance* instance, int32_t index, int32_t* manifold, int32_t* point) const
{
    const PhysicsContactEntry* entry = ContactOf(instance);
    if (entry == nullptr || index < 0)
        return false;
    int32_t before = 0;
    for (int32_t which = 0; which < entry->manifoldCount; ++which) {
        const int32_t count = entry->manifolds[which].pointCount;
        // The index runs on through the manifolds: with 2 points in the first and 1 in the second,
        // index 2 gives manifold 1, point 0.
        if (index < before + count) {
            *manifold = which;
            *point = index - before;
            return true;
        }
        before += count;
    }
    return false;
}

bool CPhysicsWorld::GetContactPoint(const CInstance* instance, int32_t index, float* x, float* y) const
{
    int32_t manifold = 0, point = 0;
    if (!FindContactPoint(instance, index, &manifold, &point))
        return false;
    // A successful search has shown that currentContact is set. Dividing by the scale turns metres
    // into pixels: at 0.1, 3.2 m is 32 pixels.
    const b2Vec2 place = currentContact->worldManifolds[manifold].points[point];
    *x = place.x / scale;
    *y = place.y / scale;
    return true;
}

// The normal is a direction, so unlike the point it is not divided by the scale.
bool CPhysicsWorld::GetContactNormal(const CInstance* instance, int32_t index, float* nx, float* ny) const
{
    int32_t manifold = 0, point = 0;
    if (!FindContactPoint(instance, index, &manifold, &point))
        return false;
    *nx = currentContact->worldManifolds[manifold].normal.x;
    *ny = currentContact->worldManifolds[manifold].normal.y;
    return true;
}
