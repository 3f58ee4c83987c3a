// The manifest's physics settings of objects and rooms, and the faults named by field.

#include "Manifest.h"

#include <gtest/gtest.h>

namespace gamedata {
namespace {

// Objects and rooms come in three forms: with settings written out, with an empty entry, and with
// none. The empty form must switch physics on with default values, and the last must leave it off.
TEST(ManifestPhysics, AnObjectsSettingsAndARoomsWorldAreRead)
{
    const ManifestResult result = ParseManifest(R"({
        "objects": [{"name": "ball", "physics": {"shape": "circle", "points": [[8, 8], [8, 0]], "density": 2,
                     "restitution": 0.5, "friction": 0.3, "linear_damping": 0.25, "angular_damping": 0.75,
                     "group": -2, "sensor": true, "awake": false, "kinematic": true}},
                    {"name": "crate", "physics": {}}, {"name": "ghost"}],
        "rooms": [{"name": "pit", "physics_world": {"gravity": [1.5, -4], "pixels_to_metres": 0.05}},
                  {"name": "calm", "physics_world": {}}, {"name": "plain"}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    const ObjectDefinition& ball = *result.manifest->objects[0];
    EXPECT_TRUE(ball.usesPhysics);
    EXPECT_EQ(ball.shapeKind, 0);
    // The points are kept as written, centre first; no radius is worked out from them at this
    // stage.
    EXPECT_EQ(ball.shapePoints, (std::vector<std::pair<float, float>>{{8, 8}, {8, 0}}));
    EXPECT_EQ(ball.density, 2.0f);
    EXPECT_EQ(ball.restitution, 0.5f);
    EXPECT_EQ(ball.friction, 0.3f);
    EXPECT_EQ(ball.linearDamping, 0.25f);
    EXPECT_EQ(ball.angularDamping, 0.75f);
    // A negative group must keep its sign.
    EXPECT_EQ(ball.group, -2);
    EXPECT_TRUE(ball.isSensor);
    EXPECT_FALSE(ball.awake);
    EXPECT_TRUE(ball.kinematic);
    // A fresh definition supplies the expected defaults, so this test need not change when one of
    // them does.
    const ObjectDefinition defaults;
    const ObjectDefinition& crate = *result.manifest->objects[1];
    // "crate" has just an empty entry, which is enough to turn physics on.
    EXPECT_TRUE(crate.usesPhysics);
    EXPECT_EQ(crate.shapeKind, defaults.shapeKind);
    EXPECT_EQ(crate.density, defaults.density);
    EXPECT_FALSE(result.manifest->objects[2]->usesPhysics);

    const RoomDefinition& pit = *result.manifest->rooms[0];
    EXPECT_TRUE(pit.physicsWorld);
    EXPECT_EQ(pit.gravityX, 1.5f);
    EXPECT_EQ(pit.gravityY, -4.0f);
    // 0.05 has no exact binary form, so the float literal matters: the double 0.05 is a slightly
    // different number.
    EXPECT_EQ(pit.pixelsToMetres, 0.05f);
    const RoomDefinition& calm = *result.manifest->rooms[1];
    EXPECT_TRUE(calm.physicsWorld);
    // An empty world keeps the default gravity instead of setting it to zero.
    EXPECT_EQ(calm.gravityY, RoomDefinition{}.gravityY);
    EXPECT_FALSE(result.manifest->rooms[2]->physicsWorld);
}

// Covers an unknown shape, wrong point counts, an unknown field and a scale of zero.
TEST(ManifestPhysics, BadSettingsAreRefusedWithTheField)
{
    // The circle with one point is reported at "shape", because the shape decides how many points
    // are needed, while a point with three numbers is reported at the point itself.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "o", "physics": {"shape": "star"}}]})",
            "objects[0].physics.shape: unknown shape \"star\": expected circle, box or polygon"},
        {R"({"objects": [{"name": "o", "physics": {"shape": "circle", "points": [[0, 0]]}}]})",
            "objects[0].physics.shape: a circle takes two points: its centre and a point on its rim"},
        {R"({"objects": [{"name": "o", "physics": {"points": [[0, 0, 1]]}}]})",
            "objects[0].physics.points[0]: expected [x, y]"},
        {R"({"objects": [{"name": "o", "physics": {"bounce": 1}}]})", "objects[0].physics.bounce: unknown field"},
        {R"({"rooms": [{"name": "r", "physics_world": {"pixels_to_metres": 0}}]})",
            "rooms[0].physics_world.pixels_to_metres: expected a number above 0"},
        {R"({"rooms": [{"name": "r", "physics_world": {"gravity": [1]}}]})",
            "rooms[0].physics_world.gravity: expected [x, y]"},
    };
    for (const auto& c : cases) {
        const ManifestResult result = ParseManifest(c.json);
        EXPECT_FALSE(result.manifest) << c.json;
        // The whole text is compared, so a change of wording in the reader has to be made here
        // too.
        EXPECT_EQ(result.error, c.message);
    }
}

}  // namespace
}  // namespace gamedata
