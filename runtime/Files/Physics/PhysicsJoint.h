#pragma once
// Joint records: the scripts' integer ids for the library's joints, in one map shared by every world.
// Ids start at 1 and are never reused.

#include <box2d/box2d.h>

#include <cstdint>

class CPhysicsWorld;

// The kinds scripts make. The library has no rope joint: a rope is a distance joint with a maximum
// length and no minimum.
enum class PhysicsJointKind { Revolute, Prismatic, Distance, Pulley, Gear, Wheel, Weld, Friction, Rope };

// Value codes of physics_joint_get_value and physics_joint_set_value.
enum PhysicsJointValue : int32_t {
    JOINT_ANCHOR_1_X = 0,
    JOINT_ANCHOR_1_Y = 1,
    JOINT_ANCHOR_2_X = 2,
    JOINT_ANCHOR_2_Y = 3,
    JOINT_REACTION_FORCE_X = 4,
    JOINT_REACTION_FORCE_Y = 5,
    JOINT_REACTION_TORQUE = 6,
    JOINT_MOTOR_SPEED = 7,
    JOINT_ANGLE = 8,
    JOINT_MOTOR_TORQUE = 9,
    JOINT_MAX_MOTOR_TORQUE = 10,
    JOINT_TRANSLATION = 11,
    JOINT_SPEED = 12,
    JOINT_MOTOR_FORCE = 13,
    JOINT_MAX_MOTOR_FORCE = 14,
    JOINT_LENGTH_1 = 15,
    JOINT_LENGTH_2 = 16,
    JOINT_DAMPING_RATIO = 17,
    JOINT_FREQUENCY = 18,
    JOINT_LOWER_ANGLE_LIMIT = 19,
    JOINT_UPPER_ANGLE_LIMIT = 20,
    JOINT_ANGLE_LIMITS = 21,
    JOINT_MAX_LENGTH = 22,
    JOINT_MAX_TORQUE = 23,
    JOINT_MAX_FORCE = 24,
};

struct CPhysicsJoint {
    CPhysicsWorld* world;
    b2Joint* joint;
    int32_t id;
    PhysicsJointKind kind;
    // The spring of distance, wheel and weld joints as scripts give it; the library takes a stiffness
    // and a damping made from them and the bodies' masses.
    float frequency = 0.0f;
    float dampingRatio = 0.0f;

    void EnableMotor(bool enable);
    float GetValue(int32_t code) const;
    void SetValue(int32_t code, float value);
    // Gives the library joint the stiffness and damping of the frequency and damping ratio.
    void ApplySpring();
};

CPhysicsJoint* PhysicsJoint_Create(CPhysicsWorld* world, const b2JointDef& definition, PhysicsJointKind kind);
CPhysicsJoint* PhysicsJoint_Find(int32_t id);
CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint);
// False when no record has the id; else the record goes and the joint is destroyed in its own world,
// after the gear joints that couple it.
bool PhysicsJoint_Delete(int32_t id);
