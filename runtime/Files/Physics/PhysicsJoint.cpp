/*
 * Keeps one record for each library joint and reaches that joint through the record's integer id.
 * One map, built on first use, owns the records, while each b2World owns its joints, so creation
 * and deletion must change both sides together. Reads and writes by value code check the record's
 * kind before they cast to the matching library class. A code that does not fit the kind reads as
 * 0, and a write to it changes nothing. The spring values live in the record and are pushed to the
 * library again whenever one of them, or the rest length, changes.
 */
#include "Files/Physics/PhysicsJoint.h"

#include <memory>
#include <unordered_map>

#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"

namespace {

// Raised before use, so the first id handed out is 1 and the -1 that the creators return on
// refusal never names a joint.
int32_t s_lastJointId = 0;

// The records sit behind unique_ptr, so a pointer from PhysicsJoint_Create or the find functions
// stays good while the map grows, and ends when that id is erased.
std::unordered_map<int32_t, std::unique_ptr<CPhysicsJoint>>& Joints()
{
    // 512 is a starting number of buckets, not a limit on joints.
    static std::unordered_map<int32_t, std::unique_ptr<CPhysicsJoint>> joints(512);
    return joints;
}

// CPhysicsJoint::EnableMotor and the JOINT_MOTOR_SPEED case lean on this test: after it, whatever
// is neither revolute nor prismatic must be a wheel. A kind added here needs its own branch in
// both places.
bool IsMotorKind(PhysicsJointKind kind)
{
    return kind == PhysicsJointKind::Revolute || kind == PhysicsJointKind::Prismatic || kind == PhysicsJointKind::Wheel;
}

// A rope is left out although the library sees it as a distance joint: its frequency and damping
// ratio read as 0 and writes to them are ignored, so it stays free of a spring.
bool HasSpring(PhysicsJointKind kind)
{
    return kind == PhysicsJointKind::Distance || kind == PhysicsJointKind::Wheel || kind == PhysicsJointKind::Weld;
}

// The library leaves sleeping bodies out of its step, so a motor change between two of them would
// have no effect until something else woke them.
void WakeBodies(b2Joint* joint)
{
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

}  // namespace

// The definition is only read during the call, so callers may build it on the stack. The world
// must not be in the middle of a step, as the library does not allow joints to be made then.
CPhysicsJoint* PhysicsJoint_Create(CPhysicsWorld* world, const b2JointDef& definition, PhysicsJointKind kind)
{
    auto record = std::make_unique<CPhysicsJoint>();
    record->world = world;
    record->joint = world->world.CreateJoint(&definition);
    record->id = ++s_lastJointId;
    record->kind = kind;
    CPhysicsJoint* made = record.get();
    Joints()[made->id] = std::move(record);
    return made;
}

CPhysicsJoint* PhysicsJoint_Find(int32_t id)
{
    auto found = Joints().find(id);
    return found != Joints().end() ? found->second.get() : nullptr;
}

// Walks the records of every world, so its cost grows with the total number of joints.
// Physics_DestroyBody uses it to get from a library joint back to its id.
CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint)
{
    for (const auto& [id, record] : Joints()) {
        if (record->joint == joint)
            return record.get();
    }
    return nullptr;
}

bool PhysicsJoint_Delete(int32_t id)
{
    auto found = Joints().find(id);
    if (found == Joints().end())
        return false;
    // Copied out now because erasing the record below frees it, and both are still needed for the
    // destruction after that.
    b2Joint* joint = found->second->joint;
    CPhysicsWorld* world = found->second->world;
    // A gear joint keeps pointers to the two joints it couples: it goes before either of them.
    std::vector<int32_t> gears;
    // The ids are gathered first and deleted afterwards, since erasing from the map inside this
    // loop would invalidate the iterator it runs on.
    for (const auto& [gearId, record] : Joints()) {
        // The kind has to be tested before the cast, which is only valid for a gear joint.
        if (record->kind != PhysicsJointKind::Gear)
            continue;
        auto* gear = static_cast<b2GearJoint*>(record->joint);
        if (gear->GetJoint1() == joint || gear->GetJoint2() == joint)
            gears.push_back(gearId);
    }
    // This goes one level deep: CreateGearJoint couples only revolute and prismatic joints, so
    // deleting a gear finds no further gears that depend on it.
    for (int32_t gearId : gears)
        PhysicsJoint_Delete(gearId);
    Joints().erase(id);
    world->world.DestroyJoint(joint);
    return true;
}

void CPhysicsJoint::EnableMotor(bool enable)
{
    if (!IsMotorKind(kind))
        return;
    WakeBodies(joint);
    switch (kind) {
    case PhysicsJointKind::Revolute:
        static_cast<b2RevoluteJoint*>(joint)->EnableMotor(enable);
        break;
    case PhysicsJointKind::Prismatic:
        static_cast<b2PrismaticJoint*>(joint)->EnableMotor(enable);
        break;
    // Only a wheel can get here, because IsMotorKind has already turned the other kinds away.
    default:
        static_cast<b2WheelJoint*>(joint)->EnableMotor(enable);
        break;
    }
}

// Call this after every change to frequency, dampingRatio or a distance joint's length. The result
// depends on the masses at the time of the call: for two bodies of 2 kg the effective mass is 1,
// so a frequency of 1 and a ratio of 0.5 give a stiffness of about 39.5 and a damping of about
// 6.28.
void CPhysicsJoint::ApplySpring()
{
    float stiffness = 0.0f, damping = 0.0f;
    // With a frequency of 0 or less both results stay 0 and the damping ratio has no effect. The
    // library then holds a weld rigid, but gives a wheel no spring along its axis.
    const bool soft = frequency > 0.0f;
    switch (kind) {
    case PhysicsJointKind::Distance: {
        auto* distance = static_cast<b2DistanceJoint*>(joint);
        if (soft)
            b2LinearStiffness(stiffness, damping, frequency, dampingRatio, joint->GetBodyA(), joint->GetBodyB());
        distance->SetStiffness(stiffness);
        distance->SetDamping(damping);
        // Rigid: held at its rest length. Soft: a spring about it, free of limits.
        distance->SetMinLength(0.0f);
        // The minimum is dropped first because the library keeps the minimum at or below the
        // maximum. Going from a rigid 5 to 3, a maximum of 3 would be raised back to the old
        // minimum of 5; going from 3 to 5, a minimum of 5 set first would be cut to the old
        // maximum of 3.
        distance->SetMaxLength(soft ? b2_maxFloat : distance->GetLength());
        distance->SetMinLength(soft ? 0.0f : distance->GetLength());
        break;
    }
    case PhysicsJointKind::Wheel:
        if (soft)
            b2LinearStiffness(stiffness, damping, frequency, dampingRatio, joint->GetBodyA(), joint->GetBodyB());
        static_cast<b2WheelJoint*>(joint)->SetStiffness(stiffness);
        static_cast<b2WheelJoint*>(joint)->SetDamping(damping);
        break;
    case PhysicsJointKind::Weld:
        if (soft)
            b2AngularStiffness(stiffness, damping, frequency, dampingRatio, joint->GetBodyA(), joint->GetBodyB());
        static_cast<b2WeldJoint*>(joint)->SetStiffness(stiffness);
        static_cast<b2WeldJoint*>(joint)->SetDamping(damping);
        break;
    default:
        break;
    }
}

// Positions and lengths are divided by the world's scale to get back from metres to pixels: with a
// scale of 0.1, an anchor at 3.2 m reads as 32.
float CPhysicsJoint::GetValue(int32_t code) const
{
    const float scale = world->scale;
    // The library keeps the impulses of the last step and multiplies them by the inverse step time
    // to give a force or torque: an impulse of 0.5 at 60 steps a second reads as 30.
    const auto stepRate = static_cast<float>(world->StepRate());
    // Cast where the kind is known: a joint is only ever one of them.
    const auto revolute = [this] { return static_cast<b2RevoluteJoint*>(joint); };
    const auto prismatic = [this] { return static_cast<b2PrismaticJoint*>(joint); };
    const auto wheel = [this] { return static_cast<b2WheelJoint*>(joint); };
    switch (code) {
    case JOINT_ANCHOR_1_X:
        return joint->GetAnchorA().x / scale;
    case JOINT_ANCHOR_1_Y:
        return joint->GetAnchorA().y / scale;
    case JOINT_ANCHOR_2_X:
        return joint->GetAnchorB().x / scale;
    case JOINT_ANCHOR_2_Y:
        return joint->GetAnchorB().y / scale;
    case JOINT_REACTION_FORCE_X:
        return joint->GetReactionForce(stepRate).x;
    case JOINT_REACTION_FORCE_Y:
        return joint->GetReactionForce(stepRate).y;
    case JOINT_REACTION_TORQUE:
        return joint->GetReactionTorque(stepRate);
    case JOINT_MOTOR_SPEED:
        if (kind == PhysicsJointKind::Revolute)
            return revolute()->GetMotorSpeed();
        if (kind == PhysicsJointKind::Prismatic)
            return prismatic()->GetMotorSpeed();
        return kind == PhysicsJointKind::Wheel ? wheel()->GetMotorSpeed() : 0.0f;
    case JOINT_ANGLE:
        if (kind == PhysicsJointKind::Revolute)
            return revolute()->GetJointAngle();
        // A weld answers with the fixed angle it was built to hold, not with one measured from its
        // bodies.
        return kind == PhysicsJointKind::Weld ? static_cast<b2WeldJoint*>(joint)->GetReferenceAngle() : 0.0f;
    case JOINT_MOTOR_TORQUE:
        if (kind == PhysicsJointKind::Revolute)
            return revolute()->GetMotorTorque(stepRate);
        return kind == PhysicsJointKind::Wheel ? wheel()->GetMotorTorque(stepRate) : 0.0f;
    case JOINT_MAX_MOTOR_TORQUE:
        if (kind == PhysicsJointKind::Revolute)
            return revolute()->GetMaxMotorTorque();
        return kind == PhysicsJointKind::Wheel ? wheel()->GetMaxMotorTorque() : 0.0f;
    case JOINT_TRANSLATION:
        if (kind == PhysicsJointKind::Prismatic)
            return prismatic()->GetJointTranslation() / scale;
        return kind == PhysicsJointKind::Wheel ? wheel()->GetJointTranslation() / scale : 0.0f;
    case JOINT_SPEED:
        if (kind == PhysicsJointKind::Prismatic)
            return prismatic()->GetJointSpeed();
        return kind == PhysicsJointKind::Wheel ? wheel()->GetJointLinearSpeed() : 0.0f;
    case JOINT_MOTOR_FORCE:
        return kind == PhysicsJointKind::Prismatic ? prismatic()->GetMotorForce(stepRate) : 0.0f;
    case JOINT_MAX_MOTOR_FORCE:
        return kind == PhysicsJointKind::Prismatic ? prismatic()->GetMaxMotorForce() : 0.0f;
    case JOINT_LENGTH_1:
        if (kind == PhysicsJointKind::Distance)
            return static_cast<b2DistanceJoint*>(joint)->GetLength() / scale;
        return kind == PhysicsJointKind::Pulley ? static_cast<b2PulleyJoint*>(joint)->GetLengthA() / scale : 0.0f;
    case JOINT_LENGTH_2:
        return kind == PhysicsJointKind::Pulley ? static_cast<b2PulleyJoint*>(joint)->GetLengthB() / scale : 0.0f;
    case JOINT_DAMPING_RATIO:
        // Read from the record, since the library joint holds only the stiffness and damping
        // derived from it.
        return HasSpring(kind) ? dampingRatio : 0.0f;
    case JOINT_FREQUENCY:
        return HasSpring(kind) ? frequency : 0.0f;
    case JOINT_LOWER_ANGLE_LIMIT:
        return kind == PhysicsJointKind::Revolute ? Physics_RadiansToDegrees(revolute()->GetLowerLimit()) : 0.0f;
    case JOINT_UPPER_ANGLE_LIMIT:
        return kind == PhysicsJointKind::Revolute ? Physics_RadiansToDegrees(revolute()->GetUpperLimit()) : 0.0f;
    case JOINT_ANGLE_LIMITS:
        return kind == PhysicsJointKind::Revolute && revolute()->IsLimitEnabled() ? 1.0f : 0.0f;
    case JOINT_MAX_LENGTH:
        return kind == PhysicsJointKind::Rope ? static_cast<b2DistanceJoint*>(joint)->GetMaxLength() / scale : 0.0f;
    case JOINT_MAX_TORQUE:
        return kind == PhysicsJointKind::Friction ? static_cast<b2FrictionJoint*>(joint)->GetMaxTorque() : 0.0f;
    case JOINT_MAX_FORCE:
        return kind == PhysicsJointKind::Friction ? static_cast<b2FrictionJoint*>(joint)->GetMaxForce() : 0.0f;
    default:
        return 0.0f;
    }
}

// Codes for measured values, such as anchors, reactions and translation, have no case here and
// fall through to the default, which ignores them.
void CPhysicsJoint::SetValue(int32_t code, float value)
{
    if (!Physics_CheckFinite("physics_joint_set_value", {value}))
        return;
    // Cast where the kind is known: a joint is only ever one of them.
    const auto revolute = [this] { return static_cast<b2RevoluteJoint*>(joint); };
    switch (code) {
    case JOINT_MOTOR_SPEED:
        if (!IsMotorKind(kind))
            return;
        WakeBodies(joint);
        if (kind == PhysicsJointKind::Revolute)
            revolute()->SetMotorSpeed(value);
        else if (kind == PhysicsJointKind::Prismatic)
            static_cast<b2PrismaticJoint*>(joint)->SetMotorSpeed(value);
        else
            static_cast<b2WheelJoint*>(joint)->SetMotorSpeed(value);
        return;
    case JOINT_MAX_MOTOR_TORQUE:
        if (kind == PhysicsJointKind::Revolute)
            revolute()->SetMaxMotorTorque(value);
        else if (kind == PhysicsJointKind::Wheel)
            static_cast<b2WheelJoint*>(joint)->SetMaxMotorTorque(value);
        return;
    case JOINT_MAX_MOTOR_FORCE:
        if (kind == PhysicsJointKind::Prismatic)
            static_cast<b2PrismaticJoint*>(joint)->SetMaxMotorForce(value);
        return;
    case JOINT_LENGTH_1:
        if (kind == PhysicsJointKind::Distance) {
            static_cast<b2DistanceJoint*>(joint)->SetLength(value);
            // A rigid joint is held by equal minimum and maximum lengths, which SetLength does not
            // move. Without this call the joint would keep its old length.
            ApplySpring();
        }
        return;
    case JOINT_DAMPING_RATIO:
    case JOINT_FREQUENCY:
        if (!HasSpring(kind))
            return;
        (code == JOINT_FREQUENCY ? frequency : dampingRatio) = value;
        ApplySpring();
        return;
    case JOINT_LOWER_ANGLE_LIMIT:
    case JOINT_UPPER_ANGLE_LIMIT: {
        if (kind != PhysicsJointKind::Revolute)
            return;
        // One limit is new and the other is read from the joint, so the pair is checked as it
        // would stand. A joint holding 0.1 to 0.5 radians refuses a new lower limit of 0.8; to
        // move the range up, set the upper limit first.
        const float lower
            = code == JOINT_LOWER_ANGLE_LIMIT ? Physics_DegreesToRadians(value) : revolute()->GetLowerLimit();
        const float upper
            = code == JOINT_UPPER_ANGLE_LIMIT ? Physics_DegreesToRadians(value) : revolute()->GetUpperLimit();
        if (Physics_AssertHook(lower <= upper, L"lower <= upper"))
            revolute()->SetLimits(lower, upper);
        return;
    }
    case JOINT_ANGLE_LIMITS:
        // The threshold fits the 1 and 0 that GetValue returns for this code.
        if (kind == PhysicsJointKind::Revolute)
            revolute()->EnableLimit(value > 0.5f);
        return;
    case JOINT_MAX_LENGTH:
        if (kind == PhysicsJointKind::Rope)
            static_cast<b2DistanceJoint*>(joint)->SetMaxLength(value);
        return;
    case JOINT_MAX_TORQUE:
    case JOINT_MAX_FORCE: {
        // For other kinds the test stops at the first half, so the hook is not called and the
        // write is ignored quietly.
        if (kind != PhysicsJointKind::Friction
            || !Physics_AssertHook(value >= 0.0f, L"b2IsValid(value) && value >= 0.0f"))
            return;
        auto* friction = static_cast<b2FrictionJoint*>(joint);
        if (code == JOINT_MAX_TORQUE)
            friction->SetMaxTorque(value);
        else
            friction->SetMaxForce(value);
        return;
    }
    default:
        return;
    }
}
