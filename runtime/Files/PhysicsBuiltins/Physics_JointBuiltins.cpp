// physics_joint_*: the nine creators and the joint operations by id.

#include "Files/Instance/Instance.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/PhysicsBuiltins/Physics_Builtins.h"
#include "Files/Value/Error.h"

namespace {

// Turns joint calls from scripts into calls on the physics world or on a joint found by id. Each
// creator first resolves arguments 0 and 1 to two instances, their bodies and the current world,
// then passes the remaining arguments on in order and returns what the world's Create call gives.
// A creator that fails these lookups raises an error and returns -1. The operations on existing
// joints take the joint id as argument 0. The table at the end ties each script name to its
// handler and argument count.
struct JointBodies {
    CPhysicsWorld* world;
    CPhysicsObject* a;
    CPhysicsObject* b;
};

// The world and the bodies of the instances of arguments 0 and 1; false after the error.
bool FindBodies(CInstance* self, CInstance* other, RValue* args, const char* noBody, JointBodies* found)
{
    CInstance* instances[2];
    // The instances are resolved in argument order and the first failure ends the call, so the
    // error names the first id that was not found.
    for (int index = 0; index < 2; ++index) {
        const int32_t id = WZGI32(args, index);
        instances[index] = Physics_FindInstance(id, self, other);
        if (instances[index] == nullptr) {
            Error_Raise("Unable to find instance: %d", id);
            return false;
        }
    }
    // Read before the bodies are tested, because the choice of message below depends on it.
    found->world = Physics_CurrentWorld();
    // A missing body is reported as a missing world when there is no world, since that is the more
    // basic cause; noBody is used only when a world exists.
    if (instances[0]->physicsBody == nullptr || instances[1]->physicsBody == nullptr) {
        Error_Raise("%s", found->world != nullptr ? noBody : PHYSICS_NO_WORLD);
        return false;
    }
    // Still needed after the test above: both instances may hold a body while there is no current
    // world, and the creators dereference this pointer unchecked.
    if (found->world == nullptr) {
        Error_Raise("%s", PHYSICS_NO_WORLD);
        return false;
    }
    found->a = instances[0]->physicsBody;
    found->b = instances[1]->physicsBody;
    return true;
}

// Shared opening of the creators. It sets result to -1 before anything can fail and returns from
// the enclosing function on error, so code after it may use at.world, at.a and at.b without tests.
// The name must be a string literal, as it is joined to the message at compile time.
#define PHYSICS_JOINT_BODIES(name)                                                                                     \
    result = -1.0;                                                                                                     \
    JointBodies at{};                                                                                                  \
    if (!FindBodies(self, other, args, name ": An instance does not have an associated physics representation", &at))  \
        return;

void F_PhysicsJointDistanceCreate(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // The macro ends in its own return statement, hence no semicolon after it.
    PHYSICS_JOINT_BODIES("physics_joint_distance_create")
    result = at.world->CreateDistanceJoint(
        at.a, at.b, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGB(args, 6));
}

void F_PhysicsJointRopeCreate(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    PHYSICS_JOINT_BODIES("physics_rope_distance_create")
    result = at.world->CreateRopeJoint(
        at.a, at.b, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6), WZGB(args, 7));
}

void F_PhysicsJointRevoluteCreate(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // Arguments 4 and 5 are the only ones converted from degrees to radians; the rest go through
    // as given.
    PHYSICS_JOINT_BODIES("physics_joint_revolute_create")
    result = at.world->CreateRevoluteJoint(at.a, at.b, WZGF(args, 2), WZGF(args, 3),
        Physics_DegreesToRadians(WZGF(args, 4)), Physics_DegreesToRadians(WZGF(args, 5)), WZGB(args, 6), WZGF(args, 7),
        WZGF(args, 8), WZGB(args, 9), WZGB(args, 10));
}

void F_PhysicsJointPrismaticCreate(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // The longest list, args[2] to args[12], with no unit conversion in this handler. The flags
    // sit at 8, 11 and 12, so shifting one argument would silently turn a number into a flag.
    PHYSICS_JOINT_BODIES("physics_joint_prismatic_create")
    result = at.world->CreatePrismaticJoint(at.a, at.b, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
        WZGF(args, 6), WZGF(args, 7), WZGB(args, 8), WZGF(args, 9), WZGF(args, 10), WZGB(args, 11), WZGB(args, 12));
}

void F_PhysicsJointPulleyCreate(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // Nine numbers, args[2] to args[10], come before the single flag at 11.
    PHYSICS_JOINT_BODIES("physics_joint_pulley_create")
    result = at.world->CreatePulleyJoint(at.a, at.b, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
        WZGF(args, 6), WZGF(args, 7), WZGF(args, 8), WZGF(args, 9), WZGF(args, 10), WZGB(args, 11));
}

void F_PhysicsJointWheelCreate(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // Takes 12 arguments like the pulley, but has a flag at 6 as well as at 11, so the two lists
    // are not interchangeable.
    PHYSICS_JOINT_BODIES("physics_joint_wheel_create")
    result = at.world->CreateWheelJoint(at.a, at.b, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5),
        WZGB(args, 6), WZGF(args, 7), WZGF(args, 8), WZGF(args, 9), WZGF(args, 10), WZGB(args, 11));
}

void F_PhysicsJointWeldCreate(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    PHYSICS_JOINT_BODIES("physics_joint_weld_create")
    result = at.world->CreateWeldJoint(
        at.a, at.b, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6), WZGB(args, 7));
}

void F_PhysicsJointFrictionCreate(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    PHYSICS_JOINT_BODIES("physics_joint_friction_create")
    result = at.world->CreateFrictionJoint(
        at.a, at.b, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGB(args, 6));
}

void F_PhysicsJointGearCreate(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    PHYSICS_JOINT_BODIES("physics_joint_gear_create")
    const int32_t first = WZGI32(args, 2), second = WZGI32(args, 3);
    // Both joints must exist before the gear is made. On failure result is still the -1 set by the
    // macro, so a plain return is enough.
    if (PhysicsJoint_Find(first) == nullptr || PhysicsJoint_Find(second) == nullptr) {
        Error_Raise("%s", PHYSICS_NO_JOINT);
        return;
    }
    // The world receives the two joint ids, not the pointers found above, which serve only as an
    // existence test.
    result = at.world->CreateGearJoint(at.a, at.b, first, second, WZGF(args, 4));
}

#undef PHYSICS_JOINT_BODIES

// Counterpart of FindBodies for calls on an existing joint. It returns null after raising the
// error, so callers test the result.
CPhysicsJoint* JointOrError(RValue* args)
{
    CPhysicsJoint* joint = PhysicsJoint_Find(WZGI32(args, 0));
    if (joint == nullptr)
        Error_Raise("%s", PHYSICS_NO_JOINT);
    return joint;
}

void F_PhysicsJointEnableMotor(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsJoint* joint = JointOrError(args))
        joint->EnableMotor(WZGB(args, 1));
}

void F_PhysicsJointGetValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // For an unknown joint result is left as the caller passed it in; unlike the creators, no -1
    // is stored. Argument 1 selects which value is read.
    if (const CPhysicsJoint* joint = JointOrError(args))
        result = static_cast<double>(joint->GetValue(WZGI32(args, 1)));
}

void F_PhysicsJointSetValue(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Argument 1 is the same kind of selector as in the getter, and argument 2 is the new number.
    if (CPhysicsJoint* joint = JointOrError(args))
        joint->SetValue(WZGI32(args, 1), WZGF(args, 2));
}

void F_PhysicsJointDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Deletion goes through the world, so it needs a current one, unlike the three operations
    // above. The id is handed over without JointOrError, so PHYSICS_NO_JOINT is not raised by this
    // handler.
    if (CPhysicsWorld* world = Physics_WorldOrError(PHYSICS_NO_WORLD))
        world->DeleteJoint(WZGI32(args, 0));
}

// Each count is one more than the highest index its handler reads, counting the two instances or
// the joint id: the gear reads up to args[4] and declares 5. Adding an argument to a handler means
// raising its count too.
constexpr PhysicsBuiltin JOINT_BUILTINS[] = {
    {"physics_joint_distance_create", 7, F_PhysicsJointDistanceCreate},
    {"physics_joint_rope_create", 8, F_PhysicsJointRopeCreate},
    {"physics_joint_revolute_create", 11, F_PhysicsJointRevoluteCreate},
    {"physics_joint_prismatic_create", 13, F_PhysicsJointPrismaticCreate},
    {"physics_joint_pulley_create", 12, F_PhysicsJointPulleyCreate},
    {"physics_joint_wheel_create", 12, F_PhysicsJointWheelCreate},
    {"physics_joint_weld_create", 8, F_PhysicsJointWeldCreate},
    {"physics_joint_friction_create", 7, F_PhysicsJointFrictionCreate},
    {"physics_joint_gear_create", 5, F_PhysicsJointGearCreate},
    {"physics_joint_enable_motor", 2, F_PhysicsJointEnableMotor},
    {"physics_joint_get_value", 2, F_PhysicsJointGetValue},
    {"physics_joint_set_value", 3, F_PhysicsJointSetValue},
    {"physics_joint_delete", 1, F_PhysicsJointDelete},
};

}  // namespace

std::span<const PhysicsBuiltin> Physics_JointBuiltins() { return JOINT_BUILTINS; }
