/*
 * Reads the optional physics settings of an object and of a room into definitions the caller has
 * already made. The presence of the entry is what switches physics on, so an empty one counts too,
 * and settings left out keep the values the definition came with.
 */
#include "ManifestPhysics.h"

#include <array>
#include <cmath>
#include <tuple>

namespace gamedata {

namespace {

// The stored shape kinds.
constexpr std::array<const char*, 3> SHAPES{"circle", "box", "polygon"};

// The position in SHAPES is the stored number: circle 0, box 1, polygon 2. Reordering the array
// would change the data written.
int32_t ShapeKind(const JsonValue& value)
{
    const std::string name = value.Text();
    for (size_t kind = 0; kind < SHAPES.size(); ++kind)
        if (name == SHAPES[kind])
            return static_cast<int32_t>(kind);
    value.Fail("unknown shape \"" + name + "\": expected circle, box or polygon");
}

float Finite(const JsonValue& value)
{
    const auto number = static_cast<float>(value.Number());
    if (!std::isfinite(number))
        value.Fail("number too large");
    return number;
}

// Exactly two finite numbers.
std::pair<float, float> Pair(const JsonValue& value)
{
    const std::vector<JsonValue> numbers = value.Array();
    if (numbers.size() != 2)
        value.Fail("expected [x, y]");
    return {Finite(numbers[0]), Finite(numbers[1])};
}

}  // namespace

// Without a "physics" entry the object is left untouched.
void ReadObjectPhysics(JsonFields& fields, ObjectDefinition& object)
{
    const std::optional<JsonValue> entry = fields.Optional("physics");
    if (!entry)
        return;
    JsonFields physics = entry->Object();
    object.usesPhysics = true;
    if (const std::optional<JsonValue> shape = physics.Optional("shape"))
        object.shapeKind = ShapeKind(*shape);
    for (const JsonValue& point : physics.Array("points"))
        object.shapePoints.push_back(Pair(point));
    // Checked once both fields are read, and for kind 0 alone. The shape is fetched again just to
    // report the error at that field.
    if (object.shapeKind == 0 && object.shapePoints.size() != 2)
        physics.Required("shape").Fail("a circle takes two points: its centre and a point on its rim");
    // Each member serves as its own fallback, so the defaults stay in the definition and are not
    // repeated here.
    object.density = physics.Float("density", object.density);
    object.restitution = physics.Float("restitution", object.restitution);
    object.friction = physics.Float("friction", object.friction);
    object.linearDamping = physics.Float("linear_damping", object.linearDamping);
    object.angularDamping = physics.Float("angular_damping", object.angularDamping);
    object.group = physics.Int32("group", object.group);
    object.isSensor = physics.Bool("sensor", object.isSensor);
    object.awake = physics.Bool("awake", object.awake);
    object.kinematic = physics.Bool("kinematic", object.kinematic);
    physics.RefuseUnknown();
}

void ReadRoomPhysics(JsonFields& fields, RoomDefinition& room)
{
    const std::optional<JsonValue> entry = fields.Optional("physics_world");
    if (!entry)
        return;
    JsonFields world = entry->Object();
    room.physicsWorld = true;
    // Pair returns both numbers together, so a bad second one leaves gravityX unchanged too.
    if (const std::optional<JsonValue> gravity = world.Optional("gravity"))
        std::tie(room.gravityX, room.gravityY) = Pair(*gravity);
    room.pixelsToMetres = world.Float("pixels_to_metres", room.pixelsToMetres);
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with zero and negative values.
    if (!(room.pixelsToMetres > 0.0f))
        world.Required("pixels_to_metres").Fail("expected a number above 0");
    world.RefuseUnknown();
}

}  // namespace gamedata
