// The instance group's getters and setters on instances of a room: the roundings of the flag and
// alarm setters, the motion setters, the depth-changed list, the sprite measures, the path and
// time-line defaults, the reference of id and the physics variables of an instance without body.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/BuiltInVariable/BuiltIn_World_test.h"
#include "Files/Collision/Collision.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Class.h"

namespace builtin_test {
namespace {

// Drives the instance variables by name through Write and Read or Number on one live instance, and
// compares the outcome with exact values or with the error texts that Reports collects. The
// fixture extends the base set-up with one object, "o", and an instance of it at (10, 20), which
// the tests reach through the instance pointer. Some tests set fields of the instance directly, so
// that a getter is checked without its setter. The depth-changed list, the collision state and the
// current room are global, so the fixture or the test that changes them puts them back.
class BuiltInInstanceTest : public BuiltInTest {
protected:
    void SetUp() override
    {
        BuiltInTest::SetUp();
        // A fatal failure here leaves SetUp at once and the test body is skipped, so the instance
        // pointer is still null when TearDown runs.
        ASSERT_TRUE(LoadObjects({world_test::Object("o")}));
        instance = Create(0, 10, 20);
        // Creating the instance may have listed it already; the depth test counts entries from
        // zero.
        g_Instances.depthChanges.Clear();
    }

    void TearDown() override
    {
        g_Instances.depthChanges.Clear();
        BuiltInTest::TearDown();
    }

    CInstance* instance = nullptr;
};

TEST_F(BuiltInInstanceTest, FlagSettersRoundAsTheirVariableSays)
{
    struct Case {
        const char* name;
        double written;
        double read;
    };
    // The halves show ties going to the even neighbour: 1.5 and 2.5 both give 2, while 0.5 gives
    // 0. The rows for one name alternate between 1 and 0, so a write that stored nothing would
    // show.
    const Case cases[] = {
        {"visible", 2.5, 1.0},           // 2.5 rounds to 2
        {"visible", 0.4, 0.0},           // 0.4 rounds to 0
        {"visible", -0.6, 1.0},          // -1 is not 0
        {"persistent", 0.6, 1.0},        //
        {"timeline_running", 1.0, 1.0},  //
        {"timeline_running", 0.5, 0.0},  // 0.5 rounds to 0, which is not 1 or more
        {"timeline_loop", 1.5, 1.0},     // 1.5 rounds to 2
    };
    for (const Case& test : cases) {
        // A refused write ends the test, while a wrong value read back only fails its row and lets
        // the later rows run.
        ASSERT_TRUE(Write(test.name, RValue(test.written), instance)) << test.name;
        EXPECT_EQ(Number(test.name, instance), test.read) << test.name << " = " << test.written;
    }
}

TEST_F(BuiltInInstanceTest, AnInstanceNoLongerSolidLeavesTheTreeUnlessSomethingKeepsItThere)
{
    // The bit is cleared first, so finding it set afterwards proves that the write of solid marked
    // the box.
    instance->flags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    ASSERT_TRUE(Write("solid", RValue(0.6), instance));
    EXPECT_EQ(instance->flags & (INSTANCE_FLAG_SOLID | INSTANCE_FLAG_BBOX_DIRTY),
        INSTANCE_FLAG_SOLID | INSTANCE_FLAG_BBOX_DIRTY);
    // Inserted by hand, so that the write of 0.4, which rounds to 0, has an entry to take out of
    // the tree.
    Collision_InsertInstance(instance);
    ASSERT_EQ(Number("in_collision_tree", instance), 1.0);
    ASSERT_TRUE(Write("solid", RValue(0.4), instance));
    EXPECT_EQ(Number("solid", instance), 0.0);
    EXPECT_EQ(Number("in_collision_tree", instance), 0.0);

    // What keeps it: a collision event or query of its object, or a query that asked about all.
    const auto keep = [&](bool on, int32_t objectFlag, bool queryAll) {
        // Sets or clears only the one bit. A row with objectFlag 0 leaves the object's flags as
        // they are.
        instance->object->flags = on ? instance->object->flags | objectFlag : instance->object->flags & ~objectFlag;
        // With on false this clears queryAll whatever the row says, so one keeper cannot help the
        // next.
        Collision_State().queryAll = on && queryAll;
    };
    // Each row switches on one reason alone, which shows that any of the three is enough to keep
    // the instance in the tree.
    const struct {
        int32_t objectFlag;
        bool queryAll;
    } keepers[] = {{OBJECT_FLAG_HAS_COLLISION_EVENTS, false}, {OBJECT_FLAG_COLLISION_QUERIED, false}, {0, true}};
    for (const auto& keeper : keepers) {
        // The instance is out of the tree at this point in each round: the write of 0.4 removed it
        // before the first, and the end of the loop body removes it after that.
        Collision_InsertInstance(instance);
        keep(true, keeper.objectFlag, keeper.queryAll);
        ASSERT_TRUE(Write("solid", RValue(0.0), instance));
        EXPECT_EQ(Number("in_collision_tree", instance), 1.0) << keeper.objectFlag << keeper.queryAll;
        keep(false, keeper.objectFlag, keeper.queryAll);
        Collision_RemoveInstance(instance);
    }
    // The tree is global state, so it is reset for the tests that follow.
    Collision_ResetTree();
}

TEST_F(BuiltInInstanceTest, AlarmsTruncateAndIndexesOutsideTheTwelveSelectAlarmZero)
{
    // 2.9 becomes 2, where rounding would give 3.
    ASSERT_TRUE(Write("alarm", RValue(2.9), instance, 3));
    EXPECT_EQ(instance->alarm[3], 2);
    ASSERT_TRUE(Write("alarm", RValue(7.0), instance, 0));
    // The valid indexes are 0 to 11, so 12 is the first one past the end. Alarm 0 holds 7 and
    // alarm 3 holds 2, which tells the fallback element apart from the one written before.
    for (int index : {12, -1, ARRAY_INDEX_NONE})
        EXPECT_EQ(Number("alarm", instance, index), 7.0) << index;
    // A write falls back in the same way as a read: it is accepted and replaces the 7 in alarm 0.
    ASSERT_TRUE(Write("alarm", RValue(4.0), instance, 12));
    EXPECT_EQ(instance->alarm[0], 4);
}

TEST_F(BuiltInInstanceTest, ImageSingleReadsMinusOneWhileAnimatingAndANegativeWriteRestartsIt)
{
    instance->image_index = 3.0f;
    instance->image_speed = 0.5f;
    // The index is 3, but a speed other than 0 makes the variable answer -1.
    EXPECT_EQ(Number("image_single", instance), -1.0);
    // A negative number only sets the speed to 1; its size is ignored and the image index stays 3.
    ASSERT_TRUE(Write("image_single", RValue(-3.0), instance));
    EXPECT_EQ(instance->image_speed, 1.0f);
    EXPECT_EQ(instance->image_index, 3.0f);
    // Zero or more selects a still image: the speed drops to 0 and the index becomes the number
    // written.
    ASSERT_TRUE(Write("image_single", RValue(2.0), instance));
    EXPECT_EQ(instance->image_speed, 0.0f);
    EXPECT_EQ(Number("image_single", instance), 2.0);
    // NaN compares unequal to 0, so it counts as animating and hides the index of 2.
    instance->image_speed = NAN;
    EXPECT_EQ(Number("image_single", instance), -1.0);
}

TEST_F(BuiltInInstanceTest, SpeedComponentsKeepDirectionAndSpeedConsistent)
{
    ASSERT_TRUE(Write("hspeed", RValue(3.0), instance));
    ASSERT_TRUE(Write("vspeed", RValue(-4.0), instance));
    // The components (3, -4) give a speed of sqrt(9 + 16) = 5. The y axis points down, so a
    // negative vspeed is an upward angle: atan2(4, 3) is about 53.13 degrees.
    EXPECT_NEAR(Number("direction", instance), 53.13, 0.01);
    EXPECT_NEAR(Number("speed", instance), 5.0, 1e-5);
    ASSERT_TRUE(Write("x", RValue(33.0), instance));
    EXPECT_EQ(instance->x, 33.0f);
    EXPECT_EQ(instance->y, 20.0f);
    EXPECT_NE(instance->flags & INSTANCE_FLAG_BBOX_DIRTY, 0u);
}

TEST_F(BuiltInInstanceTest, OnlyANewDepthListsTheInstanceAndOnlyOnce)
{
    // The field is set directly, past the setter, so both writes of 5 find the depth unchanged and
    // list nothing.
    instance->depth = 5.0f;
    ASSERT_TRUE(Write("depth", RValue(5.0), instance));
    ASSERT_TRUE(Write("depth", RValue(5.0), instance));
    EXPECT_EQ(g_Instances.depthChanges.Count(), 0);
    ASSERT_TRUE(Write("depth", RValue(-8.0), instance));
    // The write of -8 has listed the instance; this one stores the new depth without adding a
    // second entry.
    ASSERT_TRUE(Write("depth", RValue(-9.0), instance));
    EXPECT_EQ(g_Instances.depthChanges.Count(), 1);
    EXPECT_EQ(Number("depth", instance), -9.0);
}

TEST_F(BuiltInInstanceTest, SpriteMeasuresOfAnInstanceWithoutSpriteAreZero)
{
    instance->sprite_index = -1;
    for (const char* name : {"sprite_width", "sprite_height", "sprite_xoffset", "sprite_yoffset"})
        EXPECT_EQ(Number(name, instance), 0.0) << name;
}

TEST_F(BuiltInInstanceTest, PathAndTimeLineReadTheirDefaultsUntilTheFirstWriteMakesTheRecord)
{
    ASSERT_EQ(instance->pathState, nullptr);
    EXPECT_EQ(Number("path_speed", instance), 0.0);
    EXPECT_EQ(Number("path_index", instance), -1.0);
    EXPECT_EQ(Number("timeline_speed", instance), -1.0);
    EXPECT_EQ(Number("timeline_index", instance), -1.0);
    ASSERT_TRUE(Write("path_speed", RValue(3.0), instance));
    EXPECT_EQ(Number("path_speed", instance), 3.0);
    // The write of path_speed created the one record that path and time line share, so
    // timeline_speed now reads the record's initial 1 and no longer the -1 given without a record.
    EXPECT_EQ(Number("timeline_speed", instance), 1.0);
    ASSERT_TRUE(Write("path_endaction", RValue(2.5), instance));
    EXPECT_EQ(Number("path_endaction", instance), 2.0);
}

TEST_F(BuiltInInstanceTest, IdIsAReferenceToTheInstance)
{
    const RValue id = Read("id", instance);
    ASSERT_EQ(id.Kind(), VALUE_REF);
    // The id fills the low 32 bits. The cast to uint32_t keeps the sign of a negative id from
    // spreading into the upper half, which must hold the fixed pattern.
    EXPECT_EQ(static_cast<uint64_t>(id.v64), 0x7FF8000000000000ull | static_cast<uint32_t>(instance->id));
}

TEST_F(BuiltInInstanceTest, LayerIdsThatNameNoLayerLeaveTheInstanceOnNone)
{
    ASSERT_TRUE(Write("layer", RValue(12345.0), instance));
    // The number is stored as written; it is the getter that looks for the layer and answers -1
    // when there is none.
    EXPECT_EQ(instance->layer, 12345);
    EXPECT_EQ(Number("layer", instance), -1.0);
}

TEST_F(BuiltInInstanceTest, PhysicsVariablesOfAnInstanceWithoutBody)
{
    EXPECT_EQ(Read("phy_mass", instance).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Read("phy_position_x", instance).Kind(), VALUE_UNDEFINED);
    RValue contact;
    // Inside a room a negative contact index is an error, and it is raised before the missing body
    // is noticed.
    EXPECT_FALSE(Variable_BuiltIn_Get(instance, Id("phy_collision_x"), -1, &contact));
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid index passed to phy_collision_x -1"});
    // Reports accumulate and are compared as a whole list, so each check has to start from an
    // empty one.
    Reports().clear();
    // phy_bullet needs only a body, so the message names the object.
    EXPECT_FALSE(Write("phy_bullet", RValue(1.0), instance));
    EXPECT_EQ(Reports(),
        std::vector<std::string>{"Can not set the physics property for object \"o\", as physics have "
                                 "not been enabled for this object."});
    Reports().clear();
    // phy_speed_x also needs a physics world. That check runs first, so the message is about the
    // room although the body is missing too.
    EXPECT_FALSE(Write("phy_speed_x", RValue(1.0), instance));
    EXPECT_EQ(Reports(),
        std::vector<std::string>{"Can not set any physics properties as physics has not been in this room."});
}

TEST_F(BuiltInInstanceTest, ContactPointsOutsideARoomReadUndefinedWithoutError)
{
    Run_SetCurrentRoom(nullptr);
    // Without a room the index is not examined, so the -1 that raises an error inside a room
    // passes silently here.
    EXPECT_EQ(Read("phy_collision_x", instance, -1).Kind(), VALUE_UNDEFINED);
    EXPECT_TRUE(Write("phy_position_x", RValue(1.0), instance));
    EXPECT_TRUE(Reports().empty());
    // Put back before TearDown, so that the base fixture finds its room current again.
    Run_SetCurrentRoom(m_room);
}

}  // namespace
}  // namespace builtin_test
