// The nine joint creators of a world: pixel anchors and lengths become metres, and input the library
// would assert on is refused with a runtime error first.

#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Value/Error.h"

namespace {

// Only the direction counts, as the library normalises the axis: (0, -3) passes and means the same
// as (0, -1), while (0, 0) has no direction and is refused.
bool AxisIsSound(float x, float y) { return Physics_AssertHook(b2Vec2(x, y).Length() > b2_epsilon, L"axis != 0"); }

}  // namespace

// The last step of every creator. The definition comes by reference to its base, so the fields of
// the particular joint type are kept and the library picks the type from the definition itself.
// The record is returned, not just the id, so that the wheel and weld creators can add their
// spring to it.
CPhysicsJoint* CPhysicsWorld::FinishJoint(
    CPhysicsObject* a, CPhysicsObject* b, b2JointDef& definition, bool collide, PhysicsJointKind kind)
{
    // A joint made between two sleeping bodies would not be solved until something woke them.
    a->body->SetAwake(true);
    b->body->SetAwake(true);
    definition.collideConnected = collide;
    return PhysicsJoint_Create(this, definition, kind);
}

// Each creator checks its numbers, then the bodies: two different ones, both of this world (a body
// carried here by a persistent instance lives in another).
#define PHYSICS_JOINT_CHECK(name, ...)                                                                                 \
    if (!Physics_CheckFinite(name, {__VA_ARGS__}))                                                                     \
        return -1;                                                                                                     \
    if (a->body == b->body || a->world != this || b->world != this) {                                                  \
        Error_Raise("%s: a joint needs two different bodies of the room's world", name);                               \
        return -1;                                                                                                     \
    }

// Returns the new joint's id, or -1 when the input is refused, as the other creators do. Both
// objects must exist, since their bodies are read without a null test.
int32_t CPhysicsWorld::CreateDistanceJoint(
    CPhysicsObject* a, CPhysicsObject* b, float x1, float y1, float x2, float y2, bool collide)
{
    // This macro can return -1 from the function, so it stands before any work that would need
    // undoing. It also relies on the parameters being called a and b.
    PHYSICS_JOINT_CHECK("physics_joint_distance_create", x1, y1, x2, y2)
    b2DistanceJointDef definition;
    // Initialize takes world points in metres and sets the rest length to their present distance:
    // anchors (0, 0) and (30, 40) at a scale of 0.1 become (0, 0) and (3, 4), 5 m apart.
    definition.Initialize(a->body, b->body, scale * b2Vec2(x1, y1), scale * b2Vec2(x2, y2));
    // Rigid at the rest length.
    definition.minLength = definition.length;
    definition.maxLength = definition.length;
    // The new record's frequency of 0 matches this rigid state; setting JOINT_FREQUENCY above 0
    // later turns the joint into a spring.
    return FinishJoint(a, b, definition, collide, PhysicsJointKind::Distance)->id;
}

int32_t CPhysicsWorld::CreateRopeJoint(
    CPhysicsObject* a, CPhysicsObject* b, float x1, float y1, float x2, float y2, float maxLength, bool collide)
{
    PHYSICS_JOINT_CHECK("physics_joint_rope_create", x1, y1, x2, y2, maxLength)
    // The library has no rope joint: a distance joint with no spring, no minimum length and the rope's
    // length as its maximum lets the bodies come closer but never further apart, as a rope does.
    b2DistanceJointDef definition;
    // Filled in by hand because Initialize would take the anchors' present distance as the length,
    // while a rope's length is given apart from it.
    definition.bodyA = a->body;
    definition.bodyB = b->body;
    definition.localAnchorA = a->body->GetLocalPoint(scale * b2Vec2(x1, y1));
    definition.localAnchorB = b->body->GetLocalPoint(scale * b2Vec2(x2, y2));
    definition.length = maxLength * scale;
    definition.minLength = 0.0f;
    // At a scale of 0.1 a rope of 100 pixels is 10 m long: bodies 4 m apart move freely until
    // their anchors are 10 m from each other.
    definition.maxLength = maxLength * scale;
    definition.stiffness = 0.0f;
    definition.damping = 0.0f;
    return FinishJoint(a, b, definition, collide, PhysicsJointKind::Rope)->id;
}

// The limits must be in order even when enableLimit is false, because they are stored anyway and
// JOINT_ANGLE_LIMITS can switch them on later.
int32_t CPhysicsWorld::CreateRevoluteJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float lowerAngle,
    float upperAngle, bool enableLimit, float maxMotorTorque, float motorSpeed, bool enableMotor, bool collide)
{
    PHYSICS_JOINT_CHECK("physics_joint_revolute_create", x, y, lowerAngle, upperAngle, maxMotorTorque, motorSpeed)
    if (!Physics_AssertHook(lowerAngle <= upperAngle, L"lower <= upper"))
        return -1;
    b2RevoluteJointDef definition;
    // Initialize also records the present angle between the bodies as the zero of the joint, so
    // the limits are measured from the pose at creation.
    definition.Initialize(a->body, b->body, scale * b2Vec2(x, y));
    definition.lowerAngle = lowerAngle;
    definition.upperAngle = upperAngle;
    definition.enableLimit = enableLimit;
    definition.maxMotorTorque = maxMotorTorque;
    definition.motorSpeed = motorSpeed;
    definition.enableMotor = enableMotor;
    return FinishJoint(a, b, definition, collide, PhysicsJointKind::Revolute)->id;
}

int32_t CPhysicsWorld::CreatePrismaticJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float axisX,
    float axisY, float lowerTranslation, float upperTranslation, bool enableLimit, float maxMotorForce,
    float motorSpeed, bool enableMotor, bool collide)
{
    PHYSICS_JOINT_CHECK("physics_joint_prismatic_create", x, y, axisX, axisY, lowerTranslation, upperTranslation,
        maxMotorForce, motorSpeed)
    if (!AxisIsSound(axisX, axisY) || !Physics_AssertHook(lowerTranslation <= upperTranslation, L"lower <= upper"))
        return -1;
    b2PrismaticJointDef definition;
    // The anchor is a position and is scaled; the axis is a direction and is not. Both bodies take
    // the same world point as anchor, so the translation starts at 0.
    definition.Initialize(a->body, b->body, scale * b2Vec2(x, y), b2Vec2(axisX, axisY));
    // Distances along the axis, so they are scaled like positions: limits of -50 and 50 pixels
    // become -5 and 5 m at a scale of 0.1. The force is passed on as given.
    definition.lowerTranslation = lowerTranslation * scale;
    definition.upperTranslation = upperTranslation * scale;
    definition.enableLimit = enableLimit;
    definition.maxMotorForce = maxMotorForce;
    definition.motorSpeed = motorSpeed;
    definition.enableMotor = enableMotor;
    return FinishJoint(a, b, definition, collide, PhysicsJointKind::Prismatic)->id;
}

// The library keeps lengthA + ratio * lengthB constant. Lengths of 4 and 6 with a ratio of 2 give
// 16, so when B's side shortens to 5, A's side grows to 6.
int32_t CPhysicsWorld::CreatePulleyJoint(CPhysicsObject* a, CPhysicsObject* b, float groundAx, float groundAy,
    float groundBx, float groundBy, float localAx, float localAy, float localBx, float localBy, float ratio,
    bool collide)
{
    PHYSICS_JOINT_CHECK("physics_joint_pulley_create", groundAx, groundAy, groundBx, groundBy, localAx, localAy,
        localBx, localBy, ratio)
    if (!Physics_AssertHook(ratio > b2_epsilon, L"ratio > b2_epsilon"))
        return -1;
    b2PulleyJointDef definition;
    // Initialize wants all four anchors as world points, so the two local ones go through their
    // body's transform first. The distances from the ground anchors to them at this moment become
    // the two lengths.
    definition.Initialize(a->body, b->body, scale * b2Vec2(groundAx, groundAy), scale * b2Vec2(groundBx, groundBy),
        a->body->GetWorldPoint(b2Vec2(localAx, localAy)), b->body->GetWorldPoint(b2Vec2(localBx, localBy)), ratio);
    return FinishJoint(a, b, definition, collide, PhysicsJointKind::Pulley)->id;
}

int32_t CPhysicsWorld::CreateWheelJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float axisX,
    float axisY, bool enableMotor, float maxMotorTorque, float motorSpeed, float frequency, float dampingRatio,
    bool collide)
{
    PHYSICS_JOINT_CHECK(
        "physics_joint_wheel_create", x, y, axisX, axisY, maxMotorTorque, motorSpeed, frequency, dampingRatio)
    if (!AxisIsSound(axisX, axisY))
        return -1;
    b2WheelJointDef definition;
    definition.Initialize(a->body, b->body, scale * b2Vec2(x, y), b2Vec2(axisX, axisY));
    definition.enableMotor = enableMotor;
    definition.maxMotorTorque = maxMotorTorque;
    definition.motorSpeed = motorSpeed;
    // The joint is made without a spring and gets it afterwards, because ApplySpring works on the
    // finished record, its library joint and the two bodies.
    CPhysicsJoint* joint = FinishJoint(a, b, definition, collide, PhysicsJointKind::Wheel);
    joint->frequency = frequency;
    joint->dampingRatio = dampingRatio;
    joint->ApplySpring();
    return joint->id;
}

int32_t CPhysicsWorld::CreateWeldJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float referenceAngle,
    float frequency, float dampingRatio, bool collide)
{
    PHYSICS_JOINT_CHECK("physics_joint_weld_create", x, y, referenceAngle, frequency, dampingRatio)
    b2WeldJointDef definition;
    definition.Initialize(a->body, b->body, scale * b2Vec2(x, y));
    // Must follow Initialize, which fills this field with the present angle between the bodies and
    // would overwrite the one asked for.
    definition.referenceAngle = -Physics_DegreesToRadians(referenceAngle);
    CPhysicsJoint* joint = FinishJoint(a, b, definition, collide, PhysicsJointKind::Weld);
    joint->frequency = frequency;
    joint->dampingRatio = dampingRatio;
    // With a frequency of 0 this leaves the weld rigid; above 0 it can twist like a spring about
    // the reference angle.
    joint->ApplySpring();
    return joint->id;
}

int32_t CPhysicsWorld::CreateFrictionJoint(
    CPhysicsObject* a, CPhysicsObject* b, float x, float y, float maxForce, float maxTorque, bool collide)
{
    PHYSICS_JOINT_CHECK("physics_joint_friction_create", x, y, maxForce, maxTorque)
    b2FrictionJointDef definition;
    definition.Initialize(a->body, b->body, scale * b2Vec2(x, y));
    // Upper bounds on what the joint may apply against sliding and turning between the bodies, not
    // constant loads.
    definition.maxForce = maxForce;
    definition.maxTorque = maxTorque;
    return FinishJoint(a, b, definition, collide, PhysicsJointKind::Friction)->id;
}

// The gear ties the two joints' movements together by keeping the first plus ratio times the
// second constant: with a ratio of 2, a turn of 0.5 radians in the second goes with -1 in the
// first.
int32_t CPhysicsWorld::CreateGearJoint(
    CPhysicsObject* a, CPhysicsObject* b, int32_t joint1, int32_t joint2, float ratio)
{
    PHYSICS_JOINT_CHECK("physics_joint_gear_create", ratio)
    const CPhysicsJoint* first = PhysicsJoint_Find(joint1);
    const CPhysicsJoint* second = PhysicsJoint_Find(joint2);
    // An unknown id arrives here as null and fails like a wrong kind. Only revolute and prismatic
    // joints are accepted, the two kinds the library can gear.
    auto couples = [this](const CPhysicsJoint* joint) {
        return joint != nullptr && joint->world == this
            && (joint->kind == PhysicsJointKind::Revolute || joint->kind == PhysicsJointKind::Prismatic);
    };
    // Unlike the checks above, this refusal raises no error; the script only sees the -1.
    if (!couples(first) || !couples(second) || first == second)
        return -1;
    b2GearJointDef definition;
    definition.bodyA = a->body;
    definition.bodyB = b->body;
    // The gear keeps these two pointers for its whole life, which is why PhysicsJoint_Delete
    // removes the gears before a joint they couple.
    definition.joint1 = first->joint;
    definition.joint2 = second->joint;
    definition.ratio = ratio;
    return FinishJoint(a, b, definition, false, PhysicsJointKind::Gear)->id;
}

#undef PHYSICS_JOINT_CHECK

// An unknown id is ignored without an error, and so is a second delete, since ids are not reused.
// Gears coupling the joint go with it.
void CPhysicsWorld::DeleteJoint(int32_t id)
{
    // An id of another world's joint names nothing here.
    const CPhysicsJoint* record = PhysicsJoint_Find(id);
    if (record != nullptr && record->world == this)
        PhysicsJoint_Delete(id);
}
