// Moving an instance: only a change of position (or a skeleton, whose box may move anyway) marks the
// bounding box and the collision tree.

#include <cmath>
#include <functional>

#include "Files/Collision/Collision.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Services/AssetServices.h"

namespace {
using namespace world_test;

// Adds to the world fixture a reading of collision marks and the clean-up of replaced asset
// services.
class MotionTest : public WorldTest {
protected:
    void TearDown() override
    {
        // The tests put their own functions into this global table; left there, they would serve
        // the next test too.
        g_AssetServices = AssetServices{};
        WorldTest::TearDown();
    }

    // Whether the instance was marked for the collision tree since the last call (a solid instance
    // always takes part).
    static bool TakeCollisionMark(CInstance* instance)
    {
        // The link must be read first, since emptying the list unlinks the instance.
        const bool marked = instance->treeRefreshLink.IsLinked();
        Collision_State().refreshList.Clear();
        return marked;
    }
};

// Each case starts at (10, 20) and checks that position, box flag and collision mark agree.
TEST_F(MotionTest, SetPositionMarksOnlyAChange)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    struct Case {
        const char* what;
        float x, y;
        bool skeleton;
        bool marked;
    };
    const Case cases[] = {
        {"same place", 10, 20, false, false},
        {"new x", 11, 20, false, true},
        {"new y", 10, 21, false, true},
        {"same place with a skeleton", 10, 20, true, true},
    };
    // Never dereferenced: the instance only asks whether it has one.
    static char skeletonStandIn;
    for (const Case& test : cases) {
        CInstance* instance = Create(0, 10, 20);
        instance->flags |= INSTANCE_FLAG_SOLID;
        // Discards a mark left by creation; with the box flag cleared as well, whatever is found
        // later comes from SetPosition.
        TakeCollisionMark(instance);
        instance->flags &= ~INSTANCE_FLAG_BBOX_DIRTY;
        instance->skeleton = test.skeleton ? reinterpret_cast<CSkeletonInstance*>(&skeletonStandIn) : nullptr;

        instance->SetPosition(test.x, test.y);
        EXPECT_EQ(instance->x, test.x) << test.what;
        EXPECT_EQ(instance->y, test.y) << test.what;
        EXPECT_EQ((instance->flags & INSTANCE_FLAG_BBOX_DIRTY) != 0, test.marked) << test.what;
        EXPECT_EQ(TakeCollisionMark(instance), test.marked) << test.what;
        instance->skeleton = nullptr;
    }
}

// Motion as one table: each case writes through the setters and reads all four motion values.
TEST_F(MotionTest, SettersKeepSpeedDirectionAndComponentsConsistent)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    struct Case {
        const char* what;
        std::function<void(CInstance*)> write;
        float direction, speed, hspeed, vspeed;
    };
    // The expected values are direction, speed, hspeed and vspeed, in that order. They cover both
    // ways of deriving: from components to direction and speed, and back.
    const Case cases[] = {
        {"hspeed 3 then vspeed -4",
            [](CInstance* i) {
                // The first call gives direction 0 and speed 3; the second makes the vector (3,
                // -4), so speed is 5 and the direction 53.13, upwards because vspeed is negative.
                i->SetHSpeed(3);
                i->SetVSpeed(-4);
            },
            53.130104f, 5, 3, -4},
        {"vspeed 2 alone", [](CInstance* i) { i->SetVSpeed(2); }, 270, 2, 0, 2},
        {"vspeed -2 alone", [](CInstance* i) { i->SetVSpeed(-2); }, 90, 2, 0, -2},
        {"hspeed -3 alone", [](CInstance* i) { i->SetHSpeed(-3); }, 180, 3, -3, 0},
        {"direction -90", [](CInstance* i) { i->SetDirection(-90); }, 270, 0, 0, 0},
        {"direction 720", [](CInstance* i) { i->SetDirection(720); }, 0, 0, 0, 0},
        {"speed 2 at 90 snaps hspeed to 0",
            [](CInstance* i) {
                // Direction is set while the speed is 0, so this also shows that a resting
                // instance remembers it for SetSpeed.
                i->SetDirection(90);
                i->SetSpeed(2);
            },
            90, 2, 0, -2},
        {"speed 4 at 180",
            [](CInstance* i) {
                // The opposite order: hspeed is 4 at first, and the turn to 180 makes it -4.
                i->SetSpeed(4);
                i->SetDirection(180);
            },
            180, 4, -4, 0},
        {"motion_add 2 at 270 to hspeed 2",
            [](CInstance* i) {
                // 270 points down, so the addition brings vspeed to 2; the speed is the root of 8.
                i->SetHSpeed(2);
                i->MotionAdd(270, 2);
            },
            315, 2.828427f, 2, 2},
    };
    // A new instance for each case keeps motion from one case out of the next.
    for (const Case& test : cases) {
        CInstance* instance = Create(0, 0, 0);
        test.write(instance);
        EXPECT_NEAR(instance->direction, test.direction, 1e-4) << test.what;
        EXPECT_NEAR(instance->speed, test.speed, 1e-5) << test.what;
        // Snapped components are exact, not merely near.
        EXPECT_EQ(instance->hspeed, test.hspeed) << test.what;
        // vspeed -4 and 2 must come back unchanged, since deriving speed and direction does not
        // rewrite the components.
        EXPECT_EQ(instance->vspeed, test.vspeed) << test.what;
    }
}

// Runs one step of friction and gravity from a given speed, with direction 0 at the start.
TEST_F(MotionTest, FrictionStopsAndGravityPulls)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    struct Case {
        const char* what;
        float speed, friction, gravity, gravityDirection;
        float expectSpeed, expectH, expectV;
    };
    // The first two cases would cross 0, to -0.1 and 0.1, and must stop instead. In the last,
    // direction 270 is down, so gravity 1 shows up as vspeed 1.
    const Case cases[] = {
        {"friction 0.3 on 0.2 stops at 0", 0.2f, 0.3f, 0, 270, 0, 0, 0},
        {"friction 0.3 on -0.2 stops at 0", -0.2f, 0.3f, 0, 270, 0, 0, 0},
        {"friction 1 on 3 leaves 2", 3, 1, 0, 270, 2, 2, 0},
        {"gravity 1 down from rest", 0, 0, 1, 270, 1, 0, 1},
    };
    for (const Case& test : cases) {
        CInstance* instance = Create(0, 0, 0);
        // The setter fills hspeed too; friction and gravity have no derived values and are written
        // directly.
        instance->SetSpeed(test.speed);
        instance->friction = test.friction;
        instance->gravity = test.gravity;
        instance->gravity_direction = test.gravityDirection;
        instance->ApplyFrictionGravity();
        EXPECT_EQ(instance->speed, test.expectSpeed) << test.what;
        // Gravity adds its cosine part unsnapped, so hspeed may keep a tiny remainder, while speed
        // is snapped and can be compared exactly.
        EXPECT_NEAR(instance->hspeed, test.expectH, 1e-6) << test.what;
        EXPECT_NEAR(instance->vspeed, test.expectV, 1e-6) << test.what;
    }
}

TEST_F(MotionTest, TransformsAlarmsAndMaskKeepTheirRules)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    CInstance* instance = Create(0, 0, 0);
    // The flag is worked out only on request or by a transform setter, so it is brought up to date
    // before it is read.
    instance->UpdateSimpleDrawFlag();
    EXPECT_NE(instance->flags & INSTANCE_FLAG_SIMPLE_DRAW, 0u);

    // Clears the earlier box and collision marks, so the checks below see the effect of
    // SetImageAngle alone.
    instance->flags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    instance->flags |= INSTANCE_FLAG_SOLID;
    TakeCollisionMark(instance);
    instance->SetImageAngle(400);
    EXPECT_EQ(instance->image_angle, 400.0f) << "the angle is not normalised";
    EXPECT_EQ(instance->flags & INSTANCE_FLAG_SIMPLE_DRAW, 0u);
    EXPECT_NE(instance->flags & INSTANCE_FLAG_BBOX_DIRTY, 0u);
    EXPECT_TRUE(TakeCollisionMark(instance));
    instance->SetImageAngle(400);
    EXPECT_FALSE(TakeCollisionMark(instance)) << "an unchanged value marks nothing";
    // Back at angle 0 with the other values untouched, the instance qualifies for the simple draw
    // again.
    instance->SetImageAngle(0);
    EXPECT_NE(instance->flags & INSTANCE_FLAG_SIMPLE_DRAW, 0u);
    EXPECT_TRUE(TakeCollisionMark(instance));

    instance->SetMaskIndex(3);
    EXPECT_EQ(instance->mask_index, 3);
    EXPECT_TRUE(TakeCollisionMark(instance));

    instance->SetAlarm(2, 7);
    EXPECT_EQ(instance->GetAlarm(2), 7);
    // Indices past the end and below 0: the write must be ignored and the read must answer -1, not
    // the 5 just offered.
    for (int index : {12, -1, 1 << 30}) {
        instance->SetAlarm(index, 5);
        EXPECT_EQ(instance->GetAlarm(index), -1) << index;
    }
}

TEST_F(MotionTest, SpriteChangeRestartsAnImageBeyondTheNewFrames)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    // Sprites 0 and 1 exist, with 8 and 2 frames. The count function would answer 2 for sprite 9
    // as well, so the last case holds only if existence is asked first.
    g_AssetServices.spriteExists = [](int32_t sprite) { return sprite >= 0 && sprite < 2; };
    g_AssetServices.spriteFrameCount = [](int32_t sprite) { return sprite == 0 ? 8 : 2; };
    struct Case {
        const char* what;
        int32_t sprite;
        float imageIndex, expectIndex, expectNumber;
    };
    const Case cases[] = {
        {"frame within the new sprite stays", 1, 1.5f, 1.5f, 2},
        {"frame beyond the new sprite restarts", 1, 5, 0, 2},
        {"missing sprite restarts", 9, 0.5f, 0, 0},
    };
    for (const Case& test : cases) {
        CInstance* instance = Create(0, 0, 0);
        // Starts from the sprite with 8 frames, so that index 5 is in range before the change and
        // the later call is a real change of sprite.
        instance->SetSpriteIndex(0);
        instance->image_index = test.imageIndex;
        instance->SetSpriteIndex(test.sprite);
        EXPECT_EQ(instance->sprite_index, test.sprite) << test.what;
        EXPECT_EQ(instance->image_index, test.expectIndex) << test.what;
        EXPECT_EQ(instance->GetImageNumber(), test.expectNumber) << test.what;
    }
}

// A straight test path from (0, 0) to (100, 0) at normal speed.
void InstallTestPath()
{
    // Only path 0 has a length; another index answers 0, which StartPath refuses.
    g_AssetServices.pathLength = [](int32_t path) { return path == 0 ? 100.0f : 0.0f; };
    // The x of a point is its fraction times 100, so at scale 1 a path speed of 30 moves the
    // instance 30 units a step.
    g_AssetServices.pathPoint = [](int32_t, float fraction, float* x, float* y, float* speed) {
        *x = fraction * 100.0f;
        *y = 0.0f;
        *speed = 100.0f;
    };
}

TEST_F(MotionTest, ReverseEndActionBouncesBetweenTheEnds)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    InstallTestPath();
    CInstance* instance = Create(0, 50, 50);
    // Speed 30, scale 1, orientation 0, absolute, end action 3. Being absolute, it takes the
    // instance from (50, 50) to (0, 0).
    instance->StartPath(0, 30, 1, 0, false, 3);
    EXPECT_EQ(instance->x, 0.0f) << "an absolute path moves to its start";
    struct Step {
        float x, pathSpeed;
        bool ended;
    };
    // Each row is the state after one step. From 90 the next step would reach 120 but is cut to
    // 100, and the speed turns in that same step; the overshoot of 20 is lost, so 70 follows and
    // not 80 less 30. The far end at 0 behaves alike.
    const Step steps[] = {
        {30, 30, false},
        {60, 30, false},
        {90, 30, false},
        {100, -30, true},
        {70, -30, false},
        {40, -30, false},
        {10, -30, false},
        {0, 30, true},
        {30, 30, false},
    };
    for (const Step& step : steps) {
        const bool ended = instance->AdvancePath();
        EXPECT_EQ(ended, step.ended) << step.x;
        EXPECT_NEAR(instance->x, step.x, 1e-3);
        EXPECT_EQ(instance->pathState->path_speed, step.pathSpeed) << step.x;
        EXPECT_EQ(instance->speed, 0.0f) << "the motion values end at 0";
        // Bouncing never leaves the path.
        EXPECT_EQ(instance->pathState->path_index, 0);
    }
}

// Each case starts at x 10, runs the given number of steps and checks where the instance ends and
// whether it is still on a path.
TEST_F(MotionTest, PathEndActionsAndStarts)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    InstallTestPath();
    struct Case {
        const char* what;
        int32_t path;
        float speed, scale;
        bool relative;
        int32_t endAction;
        int steps;
        float expectX;
        int32_t expectPath;
    };
    // Relative cases have origin 10, and two steps of 60 are cut at fraction 1. Stopping leaves x
    // at 10 + 100 = 110; restarting returns to 10; continuing moves the origin to 110 and keeps
    // the path. Backwards and absolute starts at 100 and reaches fraction 0.4, x 40. Scale 2
    // covers 0.3 of the path, giving 10 + 30 * 2 = 70.
    const Case cases[] = {
        {"stop at the end", 0, 60, 1, true, 0, 2, 110, -1},
        {"restart at the end", 0, 60, 1, true, 1, 2, 10, 0},
        {"continue shifts the origin", 0, 60, 1, true, 2, 2, 110, 0},
        {"backwards from the end, absolute", 0, -60, 1, false, 0, 1, 40, 0},
        {"unknown end action stops at the end", 0, 60, 1, true, 7, 2, 110, -1},
        {"double scale covers half the fraction", 0, 60, 2, true, 0, 1, 70, 0},
        {"missing path does not start", 5, 60, 1, true, 0, 1, 10, -1},
        {"negative scale does not start", 0, 60, -1, true, 0, 1, 10, -1},
    };
    for (const Case& test : cases) {
        // Starting at 10 and not 0 tells a refused start, which leaves x alone, from a move to the
        // path's start.
        CInstance* instance = Create(0, 10, 0);
        instance->StartPath(test.path, test.speed, test.scale, 0, test.relative, test.endAction);
        // After a refused start these calls must do nothing, as path_index is negative.
        for (int step = 0; step < test.steps; ++step)
            instance->AdvancePath();
        EXPECT_NEAR(instance->x, test.expectX, 1e-3) << test.what;
        EXPECT_EQ(instance->pathState->path_index, test.expectPath) << test.what;
    }
}

TEST_F(MotionTest, PathPositionsClampAndZeroScaleStaysPut)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    InstallTestPath();
    CInstance* instance = Create(0, 0, 0);
    // Values outside 0 to 1 are cut to the nearer end, without a path having been started.
    instance->SetPathPosition(1.5f);
    EXPECT_EQ(instance->pathState->path_position, 1.0f);
    instance->SetPathPositionPrevious(-0.5f);
    EXPECT_EQ(instance->pathState->path_positionprevious, 0.0f);

    // Scale 0 with speed 0 divides 0 by 0: the position stays a number.
    instance->StartPath(0, 0, 0, 0, true, 0);
    // Set after StartPath, which resets the position to 0.
    instance->SetPathPosition(0.5f);
    // Fraction 0.5 is not an end, so the answer is false; the scale of 0 makes the offset 0 and x
    // stays at the origin.
    EXPECT_FALSE(instance->AdvancePath());
    EXPECT_EQ(instance->pathState->path_position, 0.5f);
    EXPECT_FALSE(std::isnan(instance->x));
}

}  // namespace
