// The built-ins of the calling instance's body: forces, mass, per-fixture material, fixture removal and
// the overlap test.

#include "Files/Instance/Instance.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/PhysicsBuiltins/Physics_Builtins.h"
#include "Files/Value/Error.h"

namespace {

// Deleted, deactivated and destroy-pending instances take no part.
constexpr uint32_t TARGET_SKIPPED = INSTANCE_FLAGS_NOT_LIVE;

// A force or an impulse at a point: the point in pixels becomes metres, the vector stays.
template <void (CPhysicsObject::*Apply)(float, float, float, float)>
void F_PhysicsApplyAtPoint(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // The body is checked before the world, so a caller without a body raises one error and not
    // two.
    CPhysicsObject* body = Physics_BodyOrError(self);
    CPhysicsWorld* world = body != nullptr ? Physics_WorldOrError(PHYSICS_NO_WORLD) : nullptr;
    if (world == nullptr)
        return;
    const float x = WZGF(args, 0), y = WZGF(args, 1), vx = WZGF(args, 2), vy = WZGF(args, 3);
    // Any value that fails the check drops the whole call, so nothing is applied in part. At a
    // scale of 0.1 the point (50, 40) becomes (5, 4) metres, while the force or impulse is passed
    // on as given.
    if (Physics_CheckFinite("physics_apply", {x, y, vx, vy}))
        (body->*Apply)(x * world->scale, y * world->scale, vx, vy);
}

void F_PhysicsApplyAngularImpulse(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    CPhysicsObject* body = Physics_BodyOrError(self);
    const float impulse = WZGF(args, 0);
    // The world is asked for only to raise the error when there is none: an angular impulse has no
    // position to scale. The order of the tests keeps the reports to the first thing missing.
    if (body != nullptr && Physics_WorldOrError(PHYSICS_NO_WORLD) != nullptr
        && Physics_CheckFinite("physics_apply_angular_impulse", {impulse}))
        body->ApplyAngularImpulse(impulse);
}

void F_PhysicsApplyTorque(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    CPhysicsObject* body = Physics_BodyOrError(self);
    const float torque = WZGF(args, 0);
    // Unlike the impulse above, this needs nothing but the body and does not ask for a world.
    if (body != nullptr && Physics_CheckFinite("physics_apply_torque", {torque}))
        body->ApplyTorque(torque);
}

void F_PhysicsMassProperties(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    CPhysicsObject* body = Physics_BodyOrError(self);
    CPhysicsWorld* world = body != nullptr ? Physics_WorldOrError(PHYSICS_NO_WORLD) : nullptr;
    // The middle two arguments are lengths in pixels and become metres, 20 at a scale of 0.1 being
    // 2; the first and last go through unchanged.
    if (world != nullptr)
        body->SetMassProperties(
            WZGF(args, 0), WZGF(args, 1) * world->scale, WZGF(args, 2) * world->scale, WZGF(args, 3));
}

template <float (CPhysicsObject::*Get)(int32_t) const>
void F_PhysicsFixtureGetter(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    // Stays the answer when the caller has no body. With a body, the getter decides what an
    // unknown fixture id gives.
    result = -1.0;
    if (CPhysicsObject* body = Physics_BodyOrError(self))
        result = static_cast<double>((body->*Get)(WZGI32(args, 0)));
}

template <void (CPhysicsObject::*Set)(int32_t, float)>
void F_PhysicsFixtureSetter(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (CPhysicsObject* body = Physics_BodyOrError(self)) {
        (body->*Set)(WZGI32(args, 0), WZGF(args, 1));
        // Set after the setter has run, so a caller without a body leaves the result untouched.
        result = 0.0;
    }
}

void F_PhysicsRemoveFixture(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // Remains the answer when there is no world, or when no live instance with a body matches the
    // target.
    result = -1.0;
    if (Physics_WorldOrError(PHYSICS_NO_WORLD) == nullptr)
        return;
    const int32_t id = WZGI32(args, 1);
    // The caller needs no body of its own, as the targets come from the first argument. The loop
    // visits all of them and the last one with a body decides the result: removed from the first
    // but not found on the second gives 0.
    for (CInstanceIterator it(WZGI32(args, 0), self, other, false); CInstance* instance = it.Current(); it.Next()) {
        if ((instance->flags & TARGET_SKIPPED) == 0 && instance->physicsBody != nullptr)
            result = instance->physicsBody->RemoveFixture(id) ? 1.0 : 0.0;
    }
}

void F_PhysicsTestOverlap(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    result = 0.0;
    // Same order as for the forces: the caller's body first, then the world, so that one error is
    // raised.
    CPhysicsWorld* world = Physics_BodyOrError(self) != nullptr ? Physics_WorldOrError(PHYSICS_NO_WORLD) : nullptr;
    if (world == nullptr)
        return;
    // The pose is taken from the arguments, in pixels and degrees, and turned into metres and
    // radians once before the loop.
    const float x = WZGF(args, 0) * world->scale, y = WZGF(args, 1) * world->scale;
    const float angle = Physics_DegreesToRadians(WZGF(args, 2));
    for (CInstanceIterator it(WZGI32(args, 3), self, other, false); CInstance* instance = it.Current(); it.Next()) {
        // The first overlap settles the answer and ends the search, so the number of matching
        // instances makes no difference to the result.
        if ((instance->flags & TARGET_SKIPPED) == 0 && world->TestOverlap(self, instance, x, y, angle)) {
            result = 1.0;
            return;
        }
    }
}

// The count beside a name must cover the arguments its function reads, since the functions index
// args without looking at the number passed. Functions that serve several names are templates over
// the member to call, so a new one of the same shape needs just a row here.
constexpr PhysicsBuiltin BODY_BUILTINS[] = {
    {"physics_apply_force", 4, F_PhysicsApplyAtPoint<&CPhysicsObject::ApplyForce>},
    {"physics_apply_impulse", 4, F_PhysicsApplyAtPoint<&CPhysicsObject::ApplyImpulse>},
    {"physics_apply_local_force", 4, F_PhysicsApplyAtPoint<&CPhysicsObject::ApplyLocalForce>},
    {"physics_apply_local_impulse", 4, F_PhysicsApplyAtPoint<&CPhysicsObject::ApplyLocalImpulse>},
    {"physics_apply_angular_impulse", 1, F_PhysicsApplyAngularImpulse},
    {"physics_apply_torque", 1, F_PhysicsApplyTorque},
    {"physics_mass_properties", 4, F_PhysicsMassProperties},
    {"physics_get_density", 1, F_PhysicsFixtureGetter<&CPhysicsObject::GetDensity>},
    {"physics_get_friction", 1, F_PhysicsFixtureGetter<&CPhysicsObject::GetFriction>},
    {"physics_get_restitution", 1, F_PhysicsFixtureGetter<&CPhysicsObject::GetRestitution>},
    {"physics_set_density", 2, F_PhysicsFixtureSetter<&CPhysicsObject::SetDensity>},
    {"physics_set_friction", 2, F_PhysicsFixtureSetter<&CPhysicsObject::SetFriction>},
    {"physics_set_restitution", 2, F_PhysicsFixtureSetter<&CPhysicsObject::SetRestitution>},
    {"physics_remove_fixture", 2, F_PhysicsRemoveFixture},
    {"physics_test_overlap", 4, F_PhysicsTestOverlap},
};

}  // namespace

// The table is static, so the span stays valid for the whole run.
std::span<const PhysicsBuiltin> Physics_BodyBuiltins() { return BODY_BUILTINS; }
