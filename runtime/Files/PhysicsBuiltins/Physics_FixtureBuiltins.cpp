// physics_fixture_*: templates made, shaped, given their material and bound to instances.

#include <algorithm>

#include "Files/Instance/Instance.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/PhysicsBuiltins/Physics_Builtins.h"
#include "Files/Value/Error.h"

namespace {

// Deleted, deactivated and destroy-pending instances are not bound.
constexpr uint32_t BIND_SKIPPED = INSTANCE_FLAGS_NOT_LIVE;

// Looks up the template named by argument 0 and raises PHYSICS_NO_FIXTURE when there is none. The
// null is still returned after the error, so each caller tests the pointer before using it.
CPhysicsFixture* FixtureOrError(RValue* args)
{
    CPhysicsFixture* fixture = PhysicsFixture_Find(WZGI32(args, 0));
    if (fixture == nullptr)
        Error_Raise("%s", PHYSICS_NO_FIXTURE);
    return fixture;
}

// The template and the world of a shape setter that scales its lengths.
bool ShapeTargets(RValue* args, CPhysicsFixture** fixture, CPhysicsWorld** world)
{
    *fixture = FixtureOrError(args);
    *world = *fixture != nullptr ? Physics_WorldOrError(PHYSICS_NO_WORLD) : nullptr;
    // The world is looked up only once the template is found, so a missing template raises its own
    // error and not the one about the world as well. On false the fixture may still be set while
    // the world is null, so callers use the two pointers only after true.
    return *world != nullptr;
}

// Binds one template to each live instance that target selects and returns what the last
// BindFixture call gave. The result is -1 when the template or the world is missing, and also,
// without an error from this function, when no instance qualifies. With three instances of which
// two are live, BindFixture runs twice and the second result is kept.
int32_t BindToTargets(CInstance* self, CInstance* other, int32_t id, int32_t target, float offsetX, float offsetY)
{
    CPhysicsFixture* fixture = PhysicsFixture_Find(id);
    if (fixture == nullptr) {
        Error_Raise("%s", PHYSICS_NO_FIXTURE);
        return -1;
    }
    CPhysicsWorld* world = Physics_WorldOrError(PHYSICS_BIND_WITHOUT_WORLD);
    if (world == nullptr)
        return -1;
    int32_t last = -1;
    for (CInstanceIterator it(target, self, other, false); CInstance* instance = it.Current(); it.Next()) {
        // A skipped instance leaves last alone, so a deactivated one at the end of the walk does
        // not reset the result to -1.
        if ((instance->flags & BIND_SKIPPED) == 0)
            last = world->BindFixture(fixture, instance, offsetX, offsetY, false);
    }
    return last;
}

void F_PhysicsFixtureCreate(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The id is stored as a double; scripts hand it back as argument 0 of the other calls, where
    // WZGI32 turns it into an integer again.
    result = static_cast<double>(PhysicsFixture_Create()->id);
}

void F_PhysicsFixtureDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The id is passed on without FixtureOrError, so this handler itself raises no error for an
    // unknown one.
    PhysicsFixture_Delete(WZGI32(args, 0));
}

void F_PhysicsFixtureSetCircleShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsFixture* fixture = nullptr;
    CPhysicsWorld* world = nullptr;
    const float radius = WZGF(args, 1);
    // The tests run left to right, and world is dereferenced only after ShapeTargets has filled
    // it. The check sees the radius as the script gave it, before scaling: with a world scale of
    // 0.1, a radius of 32 is checked as 32 and handed over as 3.2.
    if (ShapeTargets(args, &fixture, &world) && Physics_CheckFinite("physics_fixture_set_circle_shape", {radius}))
        fixture->SetCircleShape(radius * world->scale);
}

void F_PhysicsFixtureSetBoxShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsFixture* fixture = nullptr;
    CPhysicsWorld* world = nullptr;
    const float halfWidth = WZGF(args, 1), halfHeight = WZGF(args, 2);
    // Both half sizes go through one check, so if either fails it the template keeps the shape it
    // had.
    if (ShapeTargets(args, &fixture, &world)
        && Physics_CheckFinite("physics_fixture_set_box_shape", {halfWidth, halfHeight}))
        fixture->SetBoxShape(halfWidth * world->scale, halfHeight * world->scale);
}

void F_PhysicsFixtureSetEdgeShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsFixture* fixture = nullptr;
    CPhysicsWorld* world = nullptr;
    const float x1 = WZGF(args, 1), y1 = WZGF(args, 2), x2 = WZGF(args, 3), y2 = WZGF(args, 4);
    // Both end points are multiplied by the scale the world has at this call; a template shaped
    // earlier is not rescaled from here.
    if (ShapeTargets(args, &fixture, &world) && Physics_CheckFinite("physics_fixture_set_edge_shape", {x1, y1, x2, y2}))
        fixture->SetEdgeShape(x1 * world->scale, y1 * world->scale, x2 * world->scale, y2 * world->scale);
}

void F_PhysicsFixtureSetPolygonShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // No length is passed, so no world is needed yet. The corners follow through
    // physics_fixture_add_point, which scales them and therefore does need one.
    if (CPhysicsFixture* fixture = FixtureOrError(args))
        fixture->SetPolygonShape();
}

void F_PhysicsFixtureSetChainShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Like the polygon, this takes no lengths and works without a world; argument 1 is passed on
    // as a flag.
    if (CPhysicsFixture* fixture = FixtureOrError(args))
        fixture->SetChainShape(WZGB(args, 1));
}

void F_PhysicsFixtureAddPoint(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsFixture* fixture = nullptr;
    CPhysicsWorld* world = nullptr;
    const float x = WZGF(args, 1), y = WZGF(args, 2);
    // Leaving early keeps the message below for points that AddPoint itself refuses.
    if (!ShapeTargets(args, &fixture, &world) || !Physics_CheckFinite("physics_fixture_add_point", {x, y}))
        return;
    if (!fixture->AddPoint(x * world->scale, y * world->scale))
        Error_Raise("The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points");
}

// The setters of the template's material and body settings, which need no world.
template <void (*Apply)(CPhysicsFixture&, RValue*)>
void F_PhysicsFixtureSetter(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Apply is a template argument and not a runtime one, so each setter yields a plain function
    // with the signature the table needs. Apply takes a reference and can skip the null test,
    // because it runs only after the lookup succeeds.
    if (CPhysicsFixture* fixture = FixtureOrError(args))
        Apply(*fixture, args);
}

void SetDensity(CPhysicsFixture& fixture, RValue* args) { fixture.definition.density = WZGF(args, 1); }
void SetRestitution(CPhysicsFixture& fixture, RValue* args) { fixture.definition.restitution = WZGF(args, 1); }
void SetFriction(CPhysicsFixture& fixture, RValue* args)
{
    // Negative friction becomes 0: -0.5 is stored as 0, while 0.3 stays 0.3. With 0.0f as the
    // first operand a NaN also ends up as 0, since the comparison with it is false and std::max
    // then returns its first argument.
    fixture.definition.friction = std::max(0.0f, WZGF(args, 1));
}
void SetCollisionGroup(CPhysicsFixture& fixture, RValue* args)
{
    // The group is narrowed to 16 bits, so only -32768 to 32767 keep their value; 40000 would be
    // stored as -25536.
    fixture.definition.filter.groupIndex = static_cast<int16_t>(WZGI32(args, 1));
}
void SetSensor(CPhysicsFixture& fixture, RValue* args) { fixture.definition.isSensor = WZGB(args, 1); }
void SetLinearDamping(CPhysicsFixture& fixture, RValue* args) { fixture.linearDamping = WZGF(args, 1); }
void SetAngularDamping(CPhysicsFixture& fixture, RValue* args) { fixture.angularDamping = WZGF(args, 1); }
void SetAwake(CPhysicsFixture& fixture, RValue* args) { fixture.awake = WZGB(args, 1); }
// Takes no flag: the call can only turn the setting on, which is why its table entry asks for the
// id alone.
void SetKinematic(CPhysicsFixture& fixture, RValue*) { fixture.kinematic = true; }

void F_PhysicsFixtureBind(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // Same path as the ext form with both offsets fixed at zero.
    result = static_cast<double>(BindToTargets(self, other, WZGI32(args, 0), WZGI32(args, 1), 0.0f, 0.0f));
}

void F_PhysicsFixtureBindExt(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // The offsets are passed on as given, without the world scale that the shape setters apply.
    result = static_cast<double>(
        BindToTargets(self, other, WZGI32(args, 0), WZGI32(args, 1), WZGF(args, 2), WZGF(args, 3)));
}

// The number is the argument count. Handlers ignore their own int parameter and index args
// directly, so the count must cover the highest index read: physics_fixture_bind_ext reads up to
// args[3] and declares 4.
constexpr PhysicsBuiltin FIXTURE_BUILTINS[] = {
    {"physics_fixture_create", 0, F_PhysicsFixtureCreate},
    {"physics_fixture_delete", 1, F_PhysicsFixtureDelete},
    {"physics_fixture_set_circle_shape", 2, F_PhysicsFixtureSetCircleShape},
    {"physics_fixture_set_box_shape", 3, F_PhysicsFixtureSetBoxShape},
    {"physics_fixture_set_edge_shape", 5, F_PhysicsFixtureSetEdgeShape},
    {"physics_fixture_set_polygon_shape", 1, F_PhysicsFixtureSetPolygonShape},
    {"physics_fixture_set_chain_shape", 2, F_PhysicsFixtureSetChainShape},
    {"physics_fixture_add_point", 3, F_PhysicsFixtureAddPoint},
    {"physics_fixture_set_density", 2, F_PhysicsFixtureSetter<SetDensity>},
    {"physics_fixture_set_restitution", 2, F_PhysicsFixtureSetter<SetRestitution>},
    {"physics_fixture_set_friction", 2, F_PhysicsFixtureSetter<SetFriction>},
    {"physics_fixture_set_collision_group", 2, F_PhysicsFixtureSetter<SetCollisionGroup>},
    {"physics_fixture_set_sensor", 2, F_PhysicsFixtureSetter<SetSensor>},
    {"physics_fixture_set_linear_damping", 2, F_PhysicsFixtureSetter<SetLinearDamping>},
    {"physics_fixture_set_angular_damping", 2, F_PhysicsFixtureSetter<SetAngularDamping>},
    {"physics_fixture_set_awake", 2, F_PhysicsFixtureSetter<SetAwake>},
    {"physics_fixture_set_kinematic", 1, F_PhysicsFixtureSetter<SetKinematic>},
    {"physics_fixture_bind", 2, F_PhysicsFixtureBind},
    {"physics_fixture_bind_ext", 4, F_PhysicsFixtureBindExt},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const PhysicsBuiltin> Physics_FixtureBuiltins() { return FIXTURE_BUILTINS; }
