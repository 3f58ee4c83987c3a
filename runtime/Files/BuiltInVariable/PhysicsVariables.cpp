/*
 * Reads and writes an instance's physics body for scripts, converting between the metres, radians
 * and seconds of the body and the pixels, degrees and steps of the script. Physics_Variable looks
 * the name up in VARIABLES, bundles the body and the world's scale into a BodyAccess and calls the
 * entry's reader or writer. A reader signals "undefined" by returning NAN. A write is first
 * checked by WriteIsSound, so that values the library asserts on never reach the body.
 */
#include "Files/BuiltInVariable/PhysicsVariables.h"

#include <cmath>
#include <cstring>

#include "Files/BuiltInVariable/BuiltIn_Convert.h"
#include "Files/Instance/Instance.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Value/Error.h"

namespace {

// What one access needs, gathered once so that each table entry can be a plain function pointer
// without captures. It holds references into the live body and is meant to last for a single call.
struct BodyAccess {
    // Handed to the world's contact queries, which are asked per instance.
    CInstance* instance;
    CPhysicsObject& object;
    b2Body& body;
    // Metres per pixel. At 0.1, a body at x = 10 m reads as 10 / 0.1 = 100 pixels, and writing 30
    // pixels sets 3 m.
    float scale;
    // Steps per second, which turns a speed per second into one per step: 50 pixels a second at 60
    // reads as 0.833 in phy_speed_y.
    float frameRate;
    // Which contact is meant; only the contact point and normal readers look at it.
    int arrayIndex;
};

using Reader = double (*)(const BodyAccess&);
// False after a runtime error.
using Writer = bool (*)(const BodyAccess&, float);

// Contact readers give NAN for a point the current contact does not hold: the read is then undefined.
double ContactX(const BodyAccess& at)
{
    float x = 0, y = 0;
    // The world fills in both coordinates and reports whether the contact exists, so the zeros
    // above are never mistaken for a real point.
    return at.object.world->GetContactPoint(at.instance, at.arrayIndex, &x, &y) ? x : NAN;
}
double ContactY(const BodyAccess& at)
{
    float x = 0, y = 0;
    return at.object.world->GetContactPoint(at.instance, at.arrayIndex, &x, &y) ? y : NAN;
}
// Same NAN signal as the contact points. The normal is returned without dividing by the scale.
double NormalX(const BodyAccess& at)
{
    float x = 0, y = 0;
    return at.object.world->GetContactNormal(at.instance, at.arrayIndex, &x, &y) ? x : NAN;
}
double NormalY(const BodyAccess& at)
{
    float x = 0, y = 0;
    return at.object.world->GetContactNormal(at.instance, at.arrayIndex, &x, &y) ? y : NAN;
}

// One script variable. Both functions work in script units and do their own conversion.
struct PhysicsVariable {
    const char* name;
    Reader read;
    Writer write;  // null: read-only
};

// Searched from the top by exact name, so the order has no meaning and the first of two equal
// names would win. Vector quantities are written one axis at a time: the writer reads the other
// axis back from the body and passes both, so that setting x leaves y as it was.
const PhysicsVariable VARIABLES[] = {
    {"phy_position_x", [](const BodyAccess& at) -> double { return at.body.GetPosition().x / at.scale; },
        [](const BodyAccess& at, float v) { return at.object.SetPosition(v * at.scale, at.body.GetPosition().y); }},
    {"phy_position_y", [](const BodyAccess& at) -> double { return at.body.GetPosition().y / at.scale; },
        [](const BodyAccess& at, float v) { return at.object.SetPosition(at.body.GetPosition().x, v * at.scale); }},
    {"phy_position_xprevious", [](const BodyAccess& at) -> double { return at.object.previousPosition.x / at.scale; },
        nullptr},
    {"phy_position_yprevious", [](const BodyAccess& at) -> double { return at.object.previousPosition.y / at.scale; },
        nullptr},
    {"phy_rotation", [](const BodyAccess& at) -> double { return Physics_RadiansToDegrees(at.body.GetAngle()); },
        [](const BodyAccess& at, float v) {
            // Takes degrees as they are, while the reader has to convert because the body itself
            // stores radians. Writing 90 leaves the body at pi / 2.
            at.object.SetAngle(v);
            return true;
        }},
    {"phy_linear_velocity_x", [](const BodyAccess& at) -> double { return at.body.GetLinearVelocity().x / at.scale; },
        [](const BodyAccess& at, float v) {
            // Goes through the physics object and not straight to the body, because the object's
            // setter also turns a static body kinematic when it is given a speed.
            at.object.SetLinearVelocity(v * at.scale, at.body.GetLinearVelocity().y);
            return true;
        }},
    {"phy_linear_velocity_y", [](const BodyAccess& at) -> double { return at.body.GetLinearVelocity().y / at.scale; },
        [](const BodyAccess& at, float v) {
            at.object.SetLinearVelocity(at.body.GetLinearVelocity().x, v * at.scale);
            return true;
        }},
    {"phy_speed_x",
        [](const BodyAccess& at) -> double { return at.body.GetLinearVelocity().x / at.scale / at.frameRate; },
        [](const BodyAccess& at, float v) {
            // The inverse of the reader: 2 pixels a step at scale 0.1 and 60 steps a second is 2 *
            // 0.1 * 60 = 12 m/s.
            at.object.SetLinearVelocity(v * at.scale * at.frameRate, at.body.GetLinearVelocity().y);
            return true;
        }},
    {"phy_speed_y",
        [](const BodyAccess& at) -> double { return at.body.GetLinearVelocity().y / at.scale / at.frameRate; },
        [](const BodyAccess& at, float v) {
            at.object.SetLinearVelocity(at.body.GetLinearVelocity().x, v * at.scale * at.frameRate);
            return true;
        }},
    {"phy_speed",
        [](const BodyAccess& at) -> double { return at.body.GetLinearVelocity().Length() / at.scale / at.frameRate; },
        nullptr},
    {"phy_angular_velocity",
        [](const BodyAccess& at) -> double { return Physics_RadiansToDegrees(at.body.GetAngularVelocity()); },
        [](const BodyAccess& at, float v) {
            at.object.SetAngularVelocity(v);
            return true;
        }},
    {"phy_linear_damping", [](const BodyAccess& at) -> double { return at.body.GetLinearDamping(); },
        [](const BodyAccess& at, float v) {
            // Negative values have been refused by WriteIsSound before this is reached.
            at.body.SetLinearDamping(v);
            return true;
        }},
    {"phy_angular_damping", [](const BodyAccess& at) -> double { return at.body.GetAngularDamping(); },
        [](const BodyAccess& at, float v) {
            at.body.SetAngularDamping(v);
            return true;
        }},
    {"phy_bullet", [](const BodyAccess& at) -> double { return at.body.IsBullet() ? 1.0 : 0.0; },
        [](const BodyAccess& at, float v) {
            // Flags are written as numbers: above 0.5 is on, exactly 0.5 and below is off. They
            // read back as 1 or 0.
            at.body.SetBullet(v > 0.5f);
            return true;
        }},
    {"phy_fixed_rotation", [](const BodyAccess& at) -> double { return at.body.IsFixedRotation() ? 1.0 : 0.0; },
        [](const BodyAccess& at, float v) {
            at.body.SetFixedRotation(v > 0.5f);
            return true;
        }},
    {"phy_active", [](const BodyAccess& at) -> double { return at.body.IsEnabled() ? 1.0 : 0.0; },
        [](const BodyAccess& at, float v) {
            at.body.SetEnabled(v > 0.5f);
            return true;
        }},
    {"phy_mass", [](const BodyAccess& at) -> double { return at.body.GetMass(); }, nullptr},
    // About the body's origin: the library's inertia is about it already.
    {"phy_inertia", [](const BodyAccess& at) -> double { return at.body.GetInertia(); }, nullptr},
    {"phy_com_x", [](const BodyAccess& at) -> double { return at.body.GetWorldCenter().x / at.scale; }, nullptr},
    {"phy_com_y", [](const BodyAccess& at) -> double { return at.body.GetWorldCenter().y / at.scale; }, nullptr},
    {"phy_dynamic", [](const BodyAccess& at) -> double { return at.body.GetType() == b2_dynamicBody ? 1.0 : 0.0; },
        nullptr},
    {"phy_kinematic", [](const BodyAccess& at) -> double { return at.body.GetType() == b2_kinematicBody ? 1.0 : 0.0; },
        nullptr},
    {"phy_sleeping", [](const BodyAccess& at) -> double { return at.body.IsAwake() ? 0.0 : 1.0; }, nullptr},
    {"phy_collision_points",
        [](const BodyAccess& at) -> double { return at.object.world->GetContactPointCount(at.instance); }, nullptr},
    {"phy_collision_x", ContactX, nullptr},
    {"phy_collision_y", ContactY, nullptr},
    {"phy_col_normal_x", NormalX, nullptr},
    {"phy_col_normal_y", NormalY, nullptr},
};

// The damping setters of the library assert on values below 0.
bool WriteIsSound(const char* name, float value)
{
    // Must come first: NaN compares false with everything, so the damping test below would let it
    // through.
    if (!Physics_CheckFinite(name, {value}))
        return false;
    // Matched by a part of the name, which covers phy_linear_damping and phy_angular_damping, and
    // any later entry with "damping" in its name. Zero is allowed.
    if (value < 0.0f && std::strstr(name, "damping") != nullptr) {
        Error_Raise("%s: a damping below 0 is refused", name);
        return false;
    }
    return true;
}

}  // namespace

bool Physics_Variable(CInstance* instance, const char* name, int arrayIndex, RValue* value, bool write)
{
    // A null instance and an instance without a body are treated alike: value becomes undefined,
    // for a write as well as a read.
    CPhysicsObject* object = instance != nullptr ? instance->physicsBody : nullptr;
    if (object == nullptr)
        return BuiltIn_SetUndefined(value);
    for (const PhysicsVariable& variable : VARIABLES) {
        if (std::strcmp(variable.name, name) != 0)
            continue;
        // Built only once the name has matched. It dereferences the object's body and world, so a
        // physics object that gets here must have both.
        const BodyAccess at{instance, *object, *object->body, object->world->scale,
            static_cast<float>(object->world->frameRate), arrayIndex};
        if (!write) {
            // NAN from a reader means there is nothing to report, so it becomes undefined and not
            // a number the script would go on computing with.
            const double read = variable.read(at);
            return std::isnan(read) ? BuiltIn_SetUndefined(value) : BuiltIn_SetReal(value, read);
        }
        // Bodies work in single precision, so the script's double is narrowed before it is
        // checked; the checks then see the very value the body would get.
        const auto number = static_cast<float>(BuiltIn_Real(value));
        // Two cases leave here. A read-only variable ignores the write and returns true, so the
        // script goes on; a refused value returns false, the error having been raised already.
        if (variable.write == nullptr || !WriteIsSound(name, number))
            return variable.write == nullptr;
        return variable.write(at, number);
    }
    // A name that is not in the table, whether read or written.
    return BuiltIn_SetUndefined(value);
}
