// The phy_* variables of the instance group. What they read and write lives in the instance's physics
// body, which the physics subsystem owns (AnimationServices::physicsVariable); the checks that come
// before the body are kept here: an instance without body reads undefined and refuses writes, the
// world-bound variables need a room with a physics world, and a contact point needs an index of 0 or
// more.

#include <algorithm>
#include <cstddef>

#include "Files/BuiltInVariable/BuiltIn_Convert.h"
#include "Files/BuiltInVariable/BuiltIn_List.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Value/Error.h"

namespace {

// A variable's name as a template argument, for the hook and the messages.
template <size_t Size>
struct PhysicsName {
    // Size is deduced from the literal and includes the closing zero, so "phy_mass" gives 9 and
    // text can be passed on as a C string. The constructor must stay implicit and constexpr,
    // because a plain string literal is turned into the template argument through it.
    constexpr PhysicsName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
    char text[Size];
};

// What a read needs besides the body.
enum class Needs { Body, World, Contact };

// The room is tested before its flag is read, so having no current room counts as having no world.
bool HasWorld() { return g_RunRoom != nullptr && g_RunRoom->physicsWorld; }

// The checks run in a fixed order: for contact variables the room and then the index, and for all
// of them the body and the world. With no room an index of -1 reads undefined, with a room it
// raises the error, and index 0 without a body reads undefined again.
template <PhysicsName Name, Needs Read>
bool GetPhysics(CInstance* self, int arrayIndex, RValue* out)
{
    // Decided at compile time: for the other variables no index check exists, and the index is
    // simply passed on to the hook.
    if constexpr (Read == Needs::Contact) {
        if (g_RunRoom == nullptr)
            return BuiltIn_SetUndefined(out);
        if (arrayIndex < 0) {
            Error_Raise("Invalid index passed to %s %d", Name.text, arrayIndex);
            return false;
        }
    }
    // World and contact variables need the body as well as the world; for the others the second
    // half is constant false and the room does not matter.
    if (self->physicsBody == nullptr || (Read != Needs::Body && !HasWorld()))
        return BuiltIn_SetUndefined(out);
    // The last argument gives the direction. With false the hook fills out, and its result becomes
    // the getter's result.
    return g_AnimationServices.physicsVariable(self, Name.text, arrayIndex, out, false);
}

// Here Needs describes what a write requires. Only Body and World are used with it, since the
// contact variables are all read-only.
template <PhysicsName Name, Needs Write>
bool SetPhysics(CInstance* self, int arrayIndex, RValue* value)
{
    if constexpr (Write == Needs::World) {
        // Reported as success although nothing is stored, even for an instance without a body.
        // This has to come before the world flag is read through the room pointer.
        if (g_RunRoom == nullptr)
            return true;
        // Comes before the body check, so in a room without a world the error speaks of the room
        // and not of the object.
        if (!g_RunRoom->physicsWorld) {
            Error_Raise("Can not set any physics properties as physics has not been in this room.");
            return false;
        }
    }
    if (self->physicsBody == nullptr) {
        // Either pointer may be null, and a null argument for %s is undefined behaviour, so the
        // message falls back to an empty name.
        const char* object = self->object != nullptr && self->object->name != nullptr ? self->object->name : "";
        Error_Raise("Can not set the physics property for object \"%s\", as physics have not been enabled for this "
                    "object.",
            object);
        return false;
    }
    // With true the hook takes the new value from the same parameter that a read fills. The value
    // is passed on without conversion.
    return g_AnimationServices.physicsVariable(self, Name.text, arrayIndex, value, true);
}

// The null setter is what makes a variable read-only.
template <PhysicsName Name, Needs Read>
constexpr BuiltInAccessors ReadOnly{GetPhysics<Name, Read>, nullptr};
// One requirement serves both directions, so a variable cannot be world-bound for reads and free
// of the world for writes.
template <PhysicsName Name, Needs Both>
constexpr BuiltInAccessors ReadWrite{GetPhysics<Name, Both>, SetPhysics<Name, Both>};

}  // namespace

// The literal is both the key given to the hook and the name shown in the index error, so it has
// to match the variable's name exactly. A typing mistake in it would still compile.
const BuiltInAccessors BI_phy_rotation = ReadWrite<"phy_rotation", Needs::Body>;
const BuiltInAccessors BI_phy_position_x = ReadWrite<"phy_position_x", Needs::World>;
const BuiltInAccessors BI_phy_position_y = ReadWrite<"phy_position_y", Needs::World>;
const BuiltInAccessors BI_phy_angular_velocity = ReadWrite<"phy_angular_velocity", Needs::Body>;
const BuiltInAccessors BI_phy_linear_velocity_x = ReadWrite<"phy_linear_velocity_x", Needs::World>;
const BuiltInAccessors BI_phy_linear_velocity_y = ReadWrite<"phy_linear_velocity_y", Needs::World>;
const BuiltInAccessors BI_phy_speed_x = ReadWrite<"phy_speed_x", Needs::World>;
const BuiltInAccessors BI_phy_speed_y = ReadWrite<"phy_speed_y", Needs::World>;
const BuiltInAccessors BI_phy_angular_damping = ReadWrite<"phy_angular_damping", Needs::Body>;
const BuiltInAccessors BI_phy_linear_damping = ReadWrite<"phy_linear_damping", Needs::Body>;
const BuiltInAccessors BI_phy_bullet = ReadWrite<"phy_bullet", Needs::Body>;
const BuiltInAccessors BI_phy_fixed_rotation = ReadWrite<"phy_fixed_rotation", Needs::Body>;
const BuiltInAccessors BI_phy_active = ReadWrite<"phy_active", Needs::Body>;
const BuiltInAccessors BI_phy_mass = ReadOnly<"phy_mass", Needs::Body>;
const BuiltInAccessors BI_phy_inertia = ReadOnly<"phy_inertia", Needs::Body>;
const BuiltInAccessors BI_phy_com_x = ReadOnly<"phy_com_x", Needs::World>;
const BuiltInAccessors BI_phy_com_y = ReadOnly<"phy_com_y", Needs::World>;
const BuiltInAccessors BI_phy_speed = ReadOnly<"phy_speed", Needs::World>;
const BuiltInAccessors BI_phy_dynamic = ReadOnly<"phy_dynamic", Needs::Body>;
const BuiltInAccessors BI_phy_kinematic = ReadOnly<"phy_kinematic", Needs::Body>;
const BuiltInAccessors BI_phy_sleeping = ReadOnly<"phy_sleeping", Needs::Body>;
const BuiltInAccessors BI_phy_position_xprevious = ReadOnly<"phy_position_xprevious", Needs::World>;
const BuiltInAccessors BI_phy_position_yprevious = ReadOnly<"phy_position_yprevious", Needs::World>;
const BuiltInAccessors BI_phy_collision_points = ReadOnly<"phy_collision_points", Needs::World>;
// For these four the array index selects a contact point, so they take the index check that the
// count in phy_collision_points does not need.
const BuiltInAccessors BI_phy_collision_x = ReadOnly<"phy_collision_x", Needs::Contact>;
const BuiltInAccessors BI_phy_collision_y = ReadOnly<"phy_collision_y", Needs::Contact>;
const BuiltInAccessors BI_phy_col_normal_x = ReadOnly<"phy_col_normal_x", Needs::Contact>;
const BuiltInAccessors BI_phy_col_normal_y = ReadOnly<"phy_col_normal_y", Needs::Contact>;
