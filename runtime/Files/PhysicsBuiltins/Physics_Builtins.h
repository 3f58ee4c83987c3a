#pragma once
// The 98 physics built-ins, family by family: world, fixture templates, bodies, joints, particles. All
// act on the current room's world; the body built-ins on the calling instance's body.

#include <span>

#include "Files/Code/Function_Registry.h"

class CInstance;
class CPhysicsObject;
class CPhysicsWorld;

struct PhysicsBuiltin {
    const char* name;
    int argumentCount;
    BuiltinFunction function;
};

std::span<const PhysicsBuiltin> Physics_WorldBuiltins();
std::span<const PhysicsBuiltin> Physics_FixtureBuiltins();
std::span<const PhysicsBuiltin> Physics_BodyBuiltins();
std::span<const PhysicsBuiltin> Physics_JointBuiltins();
std::span<const PhysicsBuiltin> Physics_ParticleBuiltins();
// Registers every family with the built-in registry.
void Physics_InitFunctions();

// ---- What the families share ----
constexpr const char* PHYSICS_NO_WORLD = "The current room does not have a physics world representation";
constexpr const char* PHYSICS_NO_BODY = "The instance does not have an associated physics representation";
constexpr const char* PHYSICS_NO_ROOM = "No room is available to create a physics world for";
constexpr const char* PHYSICS_NO_FIXTURE = "The physics fixture does not exist";
constexpr const char* PHYSICS_NO_JOINT = "A joint does not exist";
constexpr const char* PHYSICS_BIND_WITHOUT_WORLD
    = "Cannot bind a fixture if no physics world exists for the current room";
constexpr const char* PHYSICS_NO_BUFFER = "Illegal Buffer Index";

// The current room's world; null after raising the message when there is none.
CPhysicsWorld* Physics_WorldOrError(const char* message);
// The instance's body; null after raising the no-body error when it has none.
CPhysicsObject* Physics_BodyOrError(const CInstance* instance);
// -1 self, -2 other, 0..99999 the first instance of that object, otherwise the instance of that id; null
// when none.
CInstance* Physics_FindInstance(int32_t id, CInstance* self, CInstance* other);
