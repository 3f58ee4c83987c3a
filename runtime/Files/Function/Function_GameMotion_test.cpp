// The movement built-ins: arguments, results and the motion-planning names.

#include "Files/Function/Function_GameMotion.h"

#include <gtest/gtest.h>

#include "Files/Code/Array.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Function/Function_Game.h"
#include "Files/Instance/Instance_World_test.h"

namespace {
using namespace world_test;
using namespace builtin_calls;

// Loads a single object, so index 0 in the Create calls refers to "o". If loading fails, the fatal
// assertion in SetUp keeps googletest from running the test body.
class MotionBuiltinTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(LoadObjects({Object("o")}));
    }
};

TEST_F(MotionBuiltinTest, MoveAndCollideWithoutDistanceGivesAnEmptyArray)
{
    CInstance* mover = Create(0, 3, 4);
    const RValue met = Call(F_Move_AndCollide, {0.0, 0.0, -3.0}, mover);
    ASSERT_EQ(met.Kind(), VALUE_ARRAY);
    EXPECT_EQ(Array_Length(met.pRefArray), 0);
    EXPECT_EQ(mover->x, 3.0f);

    // Without a calling instance the function reports one error, yet the script still receives an
    // array.
    const RValue fromStruct = Call(F_Move_AndCollide, {1.0, 0.0, -3.0}, nullptr);
    EXPECT_EQ(fromStruct.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("Error:: move_and_collide::current self is not an instance"), std::string::npos);
    Reports().clear();
}

TEST_F(MotionBuiltinTest, MotionSetAndPathEnd)
{
    CInstance* mover = Create(0, 0, 0);
    Call(F_Motion_Set, {90.0, 2.0}, mover);
    // Direction 90 points up and y grows downwards, so a speed of 2 becomes a vspeed of -2 with no
    // horizontal part.
    EXPECT_EQ(mover->hspeed, 0.0f);
    EXPECT_EQ(mover->vspeed, -2.0f);
    // A path index is planted first, so the -1 below must come from path_end.
    mover->Path().path_index = 3;
    Call(F_Path_End, {}, mover);
    EXPECT_EQ(mover->Path().path_index, -1);
}

TEST_F(MotionBuiltinTest, MotionPlanningAnswersZeroUntilBuilt)
{
    // Passes six arguments, the count listed for mp_grid_create.
    EXPECT_EQ(RealOf(Call(F_MotionPlanning_Pending, {0.0, 0.0, 10.0, 10.0, 16.0, 16.0})), 0.0);
}

}  // namespace
