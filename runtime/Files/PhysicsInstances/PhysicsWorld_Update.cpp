// The motion phase of a room with a physics world: paths move the bodies that do not simulate, the
// library steps, instances follow their bodies, and the recorded contacts become collision events.

#include <algorithm>
#include <cmath>

#include "Files/Instance/Instance.h"
#include "Files/Object/Event.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

namespace {

// The Other event's end-of-path subtype.
constexpr int END_OF_PATH = 8;

// Runs before the step, so that contacts see a static or kinematic body where its path has put it;
// a dynamic body is left to the solver. Positions go over in metres: x 200 at scale 0.1 becomes
// 20.
void AdvancePaths(CPhysicsWorld& world)
{
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        // Read before the event, so that the walk does not depend on what the handler does to this
        // instance's link.
        CInstance* next = instance->roomNext;
        if (instance->pathState != nullptr) {
            if (instance->AdvancePath())
                Event_Perform(instance, instance, EVENT_OTHER, END_OF_PATH);
            // Read after the event, so that a body the handler bound or dropped is seen as it is
            // now.
            CPhysicsObject* object = instance->physicsBody;
            if (object != nullptr && object->body->GetType() != b2_dynamicBody && std::isfinite(instance->x)
                && std::isfinite(instance->y))
                object->SetPosition(instance->x * world.scale, instance->y * world.scale);
        }
        instance = next;
    }
}

// Bodies of deleted instances go; the others remember where they were.
void PrepareBodies(CPhysicsWorld& world)
{
    for (b2Body* body = world.world.GetBodyList(); body != nullptr;) {
        // A body goes with its object, so the next one is read while this one still exists.
        b2Body* next = body->GetNext();
        auto [instance, object] = Physics_InstanceBody(body);
        if (object != nullptr) {
            if ((instance->flags & INSTANCE_FLAG_DELETED) != 0) {
                delete object;
                instance->physicsBody = nullptr;
            } else {
                object->previousPosition = body->GetPosition();
            }
        }
        body = next;
    }
}

void Step(CPhysicsWorld& world, float seconds)
{
    // One count serves as both the velocity and the position iterations, and the cap bounds the
    // work of a step.
    const int32_t iterations = std::min(world.iterations, PHYSICS_ITERATIONS_LIMIT);
    world.world.Step(seconds, iterations, iterations);
    world.particles.Step(seconds, world.world.GetGravity());
}

// One frame's time in whole steps of the step rate, then what is left of it in one shorter step.
// Counted in integers: a float count stops going down past 2^24.
void Simulate(CPhysicsWorld& world, int32_t frameRate)
{
    // frameRate is above 0 here, which the division and the remainder rely on. A rate of 90 at 60
    // frames gives one step of 1/90 s and one of 30/60/90 s, together 1/60 s; a rate of 30 gives
    // no whole step and one of 30/60/30 = 1/60 s.
    const int32_t rate = world.StepRate();
    if (rate <= 0)
        return;
    const float stepRate = static_cast<float>(rate);
    for (int32_t step = 0; step < rate / frameRate; ++step)
        Step(world, 1.0f / stepRate);
    if (const int32_t left = rate % frameRate; left > 0)
        Step(world, static_cast<float>(left) / static_cast<float>(frameRate) / stepRate);
    world.world.ClearForces();
}

void FollowBodies(CPhysicsWorld& world)
{
    for (b2Body* body = world.world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        auto [instance, object] = Physics_InstanceBody(body);
        if (instance == nullptr || object == nullptr)
            continue;
        const float angle = body->GetAngle();
        b2Vec2 offset = object->offset;
        // The offset is in pixels along the body's own axes, so it turns with the body before it
        // is added: (16, 0) at a quarter turn becomes (0, 16).
        if (offset.x != 0.0f || offset.y != 0.0f) {
            const float c = std::cos(angle), s = std::sin(angle);
            offset = b2Vec2(offset.x * c - offset.y * s, offset.y * c + offset.x * s);
        }
        instance->x = body->GetPosition().x / world.scale + offset.x;
        instance->y = body->GetPosition().y / world.scale + offset.y;
        // The body's angle grows clockwise on a screen with y down and the image angle the other
        // way, hence the sign.
        instance->SetImageAngle(-Physics_RadiansToDegrees(angle));
        instance->flags |= INSTANCE_FLAG_BBOX_DIRTY;
        instance->MarkCollisionDirty();
    }
}

void RaiseCollisionEvents(CPhysicsWorld& world)
{
    while (PhysicsContactEntry* entry = world.contacts.Pop()) {
        if (entry->fixtureA == nullptr || entry->fixtureB == nullptr)
            continue;
        CInstance* first = Physics_InstanceBody(entry->fixtureA->GetBody()).instance;
        CInstance* second = Physics_InstanceBody(entry->fixtureB->GetBody()).instance;
        if (first == nullptr || second == nullptr)
            continue;
        // Set just around the two handlers, which can read the contact's points through it.
        world.currentContact = entry;
        if (!first->IsGone() && !second->IsGone()) {
            Event_Perform(first, second, EVENT_COLLISION, second->object_index);
            Event_Perform(second, first, EVENT_COLLISION, first->object_index);
        }
        world.currentContact = nullptr;
    }
}

}  // namespace

// Paths advance even in a paused world, but nothing after them runs. Events come last, when the
// library's world is no longer locked by its step and the instances already stand at their new
// positions.
void PhysicsWorldUpdate(int32_t frameRate, bool anyPaths)
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_PHYSICS_WORLD_UPDATE);
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (world == nullptr || frameRate <= 0)
        return;
    world->frameRate = frameRate;
    if (anyPaths)
        AdvancePaths(*world);
    if (world->paused)
        return;
    PrepareBodies(*world);
    Simulate(*world, frameRate);
    FollowBodies(*world);
    RaiseCollisionEvents(*world);
}
