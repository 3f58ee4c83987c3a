// physics_world_* and the pause and debug-draw built-ins.

#include "Files/Instance/Instance.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/PhysicsBuiltins/Physics_Builtins.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Error.h"

namespace {

// The current room's world behind the no-room check.
CPhysicsWorld* RoomWorld()
{
    // Physics_CurrentWorld gives null both for no room and for a room without a world; testing the
    // room first lets the script see which of the two it is.
    if (g_RunRoom == nullptr) {
        Error_Raise("%s", PHYSICS_NO_ROOM);
        return nullptr;
    }
    return Physics_WorldOrError(PHYSICS_NO_WORLD);
}

void F_PhysicsWorldCreate(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (g_RunRoom == nullptr) {
        Error_Raise("%s", PHYSICS_NO_ROOM);
        return;
    }
    const float scale = WZGF(args, 0);
    // Every length of the world is divided by its scale.
    if (!Physics_ScaleIsSound(scale)) {
        Error_Raise("physics_world_create: the scale must be a number above 0");
        return;
    }
    // Worked out before the branch because an existing world takes the new speed too.
    const int32_t updateSpeed = PhysicsWorld_UpdateSpeedFor(*g_RunRoom);
    // A second call keeps the world, with its bodies and joints, and changes only scale and speed.
    // Replacing the object would cut instances off from the bodies they are linked to.
    if (CPhysicsWorld* world = g_RunRoom->physicsWorld) {
        world->scale = scale;
        world->updateSpeed = updateSpeed;
        return;
    }
    g_RunRoom->physicsWorld = new CPhysicsWorld(scale, updateSpeed);
}

void F_PhysicsWorldGravity(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsWorld* world = RoomWorld();
    const float gx = WZGF(args, 0), gy = WZGF(args, 1);
    // Both components must be finite or neither is applied, and the old gravity stays.
    if (world != nullptr && Physics_CheckFinite("physics_world_gravity", {gx, gy}))
        world->SetGravity(gx, gy);
}

void F_PhysicsWorldUpdateSpeed(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = RoomWorld())
        world->updateSpeed = WZGI32(args, 0);
}

void F_PhysicsWorldUpdateIterations(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = RoomWorld())
        world->iterations = WZGI32(args, 0);
}

void F_PhysicsWorldDrawDebug(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // There is no separate room check here, so a missing room is reported as a missing world.
    if (CPhysicsWorld* world = Physics_WorldOrError(PHYSICS_NO_WORLD))
        world->DrawDebug(WZGU32(args, 0));
}

void F_PhysicsPauseEnable(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world
        = Physics_WorldOrError("physics_pause_enable() The current room does not have a physics world representation"))
        world->paused = WZGB(args, 0);
}

void F_PhysicsDrawDebug(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    CPhysicsWorld* world = Physics_WorldOrError(PHYSICS_NO_WORLD);
    // An instance without a body draws nothing and raises no error. The factor turns world units
    // back into room units: a scale of 0.1 gives 10.
    if (world != nullptr && self != nullptr && self->physicsBody != nullptr)
        self->physicsBody->DebugDraw(1.0f / world->scale);
}

// Name, argument count, function; the functions read args by index without checking the count, so
// the two must agree.
constexpr PhysicsBuiltin WORLD_BUILTINS[] = {
    {"physics_world_create", 1, F_PhysicsWorldCreate},
    {"physics_world_gravity", 2, F_PhysicsWorldGravity},
    {"physics_world_update_speed", 1, F_PhysicsWorldUpdateSpeed},
    {"physics_world_update_iterations", 1, F_PhysicsWorldUpdateIterations},
    {"physics_world_draw_debug", 1, F_PhysicsWorldDrawDebug},
    {"physics_pause_enable", 1, F_PhysicsPauseEnable},
    {"physics_draw_debug", 0, F_PhysicsDrawDebug},
};

}  // namespace

std::span<const PhysicsBuiltin> Physics_WorldBuiltins() { return WORLD_BUILTINS; }
