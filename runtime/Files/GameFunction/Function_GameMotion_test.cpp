// The movement built-ins: arguments, results and the motion-planning names.

#include "Files/GameFunction/Function_GameMotion.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/AssetServices.h"
#include "Files/Value/Array.h"

namespace {
using namespace world_test;
using namespace builtin_calls;

// Gives each test a world with a single object, "o", which Create and the instance targets refer
// to by index 0.
class MotionBuiltinTest : public WorldTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before objects are loaded into its world.
        WorldTest::SetUp();
        ASSERT_TRUE(LoadObjects({Object("o")}));
    }
};

TEST_F(MotionBuiltinTest, MoveAndCollideWithoutDistanceGivesAnEmptyArray)
{
    CInstance* mover = Create(0, 3, 4);
    // A move of (0, 0) against target -3, which stands for all instances. The mover is the only
    // instance, so nothing can be met, yet the script must still get an array.
    const RValue met = Call(F_Move_AndCollide, {0.0, 0.0, -3.0}, mover);
    ASSERT_EQ(met.Kind(), VALUE_ARRAY);
    EXPECT_EQ(Array_Length(met.pRefArray), 0);
    EXPECT_EQ(mover->x, 3.0f);

    // A null self stands for a struct running the method. The error is reported once and the
    // result is still an array, because it is created before the check.
    const RValue fromStruct = Call(F_Move_AndCollide, {1.0, 0.0, -3.0}, nullptr);
    EXPECT_EQ(fromStruct.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("Error:: move_and_collide::current self is not an instance"), std::string::npos);
    Reports().clear();
}

TEST_F(MotionBuiltinTest, MotionSetAndPathEnd)
{
    CInstance* mover = Create(0, 0, 0);
    // Direction 90 points up the screen, so the whole speed of 2 lands in vspeed with a negative
    // sign.
    Call(F_Motion_Set, {90.0, 2.0}, mover);
    EXPECT_EQ(mover->hspeed, 0.0f);
    EXPECT_EQ(mover->vspeed, -2.0f);
    // Set by hand, which makes the instance look as if it were on a path without loading one.
    mover->Path().path_index = 3;
    Call(F_Path_End, {}, mover);
    EXPECT_EQ(mover->Path().path_index, -1);
}

// ---- Motion planning ----

// What the planner services were last asked.
struct PlannerCall {
    // The defaults double as "not called": a null instance after a test shows that neither fake
    // planner ran, and path stays -1 for the step forms, which have none.
    MotionPlanner planner = MotionPlanner::Linear;
    CInstance* instance = nullptr;
    int32_t path = -1;
    // Goal x, goal y, step size and factor, in that order; the factor is 0 for calls that have
    // none.
    float values[4] = {};
    int32_t target = 0;
    bool checkAll = false;
};
// At namespace scope because the fake services capture nothing and still need a place to record
// into.
PlannerCall s_plannerCall;

class MotionPlanningTest : public MotionBuiltinTest {
protected:
    void SetUp() override
    {
        MotionBuiltinTest::SetUp();
        // Clears the record of the previous test, which would otherwise pass for a call made in
        // this one.
        s_plannerCall = PlannerCall{};
    }

    void TearDown() override
    {
        // The services are globals, so fakes left in place would answer for whatever test runs
        // next.
        g_AnimationServices = AnimationServices{};
        g_AssetServices = AssetServices{};
        MotionBuiltinTest::TearDown();
    }

    static void PlannerAnswersGoalReached()
    {
        // Path 4 is the one that exists: cases that should plan use 4, and the missing-path test
        // uses 9.
        g_AssetServices.pathExists = [](int32_t path) { return path == 4; };
        g_AnimationServices.plannerStep
            = [](MotionPlanner planner, CInstance* instance, float x, float y, float step, int32_t target, bool all) {
                  // A step has neither path nor factor, so -1 and 0 fill their places and let
                  // steps and paths be compared in the same way.
                  s_plannerCall = PlannerCall{planner, instance, -1, {x, y, step, 0}, target, all};
                  return true;
              };
        g_AnimationServices.plannerPath = [](MotionPlanner planner, CInstance* instance, int32_t path, float x, float y,
                                              float step, float factor, int32_t target, bool all) {
            s_plannerCall = PlannerCall{planner, instance, path, {x, y, step, factor}, target, all};
            return true;
        };
    }
};

TEST_F(MotionPlanningTest, PlannersGetTheGoalStepAndWhatToAvoid)
{
    PlannerAnswersGoalReached();
    CInstance* mover = Create(0, 0, 0);
    struct Case {
        BuiltinFunction function;
        std::vector<RValue> args;
        PlannerCall expected;
    };
    const MotionPlanner linear = MotionPlanner::Linear;
    const MotionPlanner potential = MotionPlanner::Potential;
    // Each row holds a function, its script arguments and the call the planner should see. In the
    // plain forms the last argument ends up as checkAll with target -3; in the _object forms it is
    // the target and checkAll is true. The linear path rows expect factor 0, the potential ones
    // the 8 from their fifth argument.
    const Case cases[] = {
        {F_MpLinear_Step, {10.0, 20.0, 2.0, 0.0}, {linear, mover, -1, {10, 20, 2, 0}, -3, false}},
        {F_MpLinear_StepObject, {10.0, 20.0, 2.0, 7.0}, {linear, mover, -1, {10, 20, 2, 0}, 7, true}},
        {F_MpPotential_Step, {1.0, 2.0, 3.0, 1.0}, {potential, mover, -1, {1, 2, 3, 0}, -3, true}},
        {F_MpPotential_StepObject, {1.0, 2.0, 3.0, 5.0}, {potential, mover, -1, {1, 2, 3, 0}, 5, true}},
        {F_MpLinear_Path, {4.0, 10.0, 20.0, 2.0, 1.0}, {linear, mover, 4, {10, 20, 2, 0}, -3, true}},
        {F_MpLinear_PathObject, {4.0, 10.0, 20.0, 2.0, 6.0}, {linear, mover, 4, {10, 20, 2, 0}, 6, true}},
        {F_MpPotential_Path, {4.0, 10.0, 20.0, 2.0, 8.0, 0.0}, {potential, mover, 4, {10, 20, 2, 8}, -3, false}},
        {F_MpPotential_PathObject, {4.0, 10.0, 20.0, 2.0, 8.0, 6.0}, {potential, mover, 4, {10, 20, 2, 8}, 6, true}},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& test = cases[index];
        // Without this, a built-in that called no planner could pass on the record of the row
        // before.
        s_plannerCall = PlannerCall{};
        // The fakes report success, so each form should turn true into 1.0; the index printed on
        // failure names the row.
        EXPECT_EQ(RealOf(Call(test.function, test.args, mover)), 1.0) << index;
        const PlannerCall& got = s_plannerCall;
        EXPECT_EQ(got.planner, test.expected.planner) << index;
        EXPECT_EQ(got.instance, mover) << index;
        EXPECT_EQ(got.path, test.expected.path) << index;
        for (int value = 0; value < 4; ++value)
            EXPECT_EQ(got.values[value], test.expected.values[value]) << index << " " << value;
        EXPECT_EQ(got.target, test.expected.target) << index;
        EXPECT_EQ(got.checkAll, test.expected.checkAll) << index;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MotionPlanningTest, APathThatDoesNotExistIsReportedAndNothingIsPlanned)
{
    PlannerAnswersGoalReached();
    CInstance* mover = Create(0, 0, 0);
    // One list serves both functions: the linear form would read five of the six arguments, but
    // the path check on the first one, 9, stops both before the rest matter.
    for (const BuiltinFunction function : {F_MpLinear_Path, F_MpPotential_PathObject}) {
        EXPECT_EQ(Call(function, {9.0, 1.0, 1.0, 1.0, 1.0, 1.0}, mover).Kind(), VALUE_UNDEFINED);
    }
    // The grid form has its path at index 1 and needs no self, so none is given.
    EXPECT_EQ(Call(F_MpGrid_Path, {0.0, 9.0, 0.0, 0.0, 5.0, 5.0, 1.0}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(s_plannerCall.instance, nullptr);
    // One report for each call: two from the planner forms and one from the grid form.
    EXPECT_EQ(Reports(), std::vector<std::string>(3, "Trying to assign to a non-existing path."));
    Reports().clear();
}

TEST_F(MotionPlanningTest, GridCallsReachTheGridService)
{
    // Static, so that lambdas without captures can use it; it outlives the test body and is
    // therefore cleared before use.
    static std::vector<std::string> s_calls;
    s_calls.clear();
    // Records the first, third and sixth arguments, enough to show a shift in their order. The
    // returned 3 serves as the grid id below.
    g_AnimationServices.gridCreate = [](int32_t left, int32_t, int32_t columns, int32_t, int32_t, int32_t height) {
        s_calls.push_back(
            "create " + std::to_string(left) + " " + std::to_string(columns) + " " + std::to_string(height));
        return 3;
    };
    g_AnimationServices.gridMarkCell = [](int32_t grid, int32_t column, int32_t row, bool forbid) {
        s_calls.push_back("cell " + std::to_string(grid) + " " + std::to_string(column) + " " + std::to_string(row)
            + (forbid ? " forbid" : " free"));
    };
    g_AnimationServices.gridMarkRectangle = [](int32_t grid, float x1, float, float, float y2, bool forbid) {
        s_calls.push_back("rectangle " + std::to_string(grid) + " " + std::to_string(static_cast<int>(x1)) + " "
            + std::to_string(static_cast<int>(y2)) + (forbid ? " forbid" : " free"));
    };
    // Answers -1 for column 2 alone, so the -1 expected below also proves that the second argument
    // arrives as the column.
    g_AnimationServices.gridGetCell = [](int32_t, int32_t column, int32_t) { return column == 2 ? -1 : 0; };
    g_AnimationServices.gridAddInstance = [](int32_t grid, CInstance* instance, bool precise) {
        s_calls.push_back(
            "instance " + std::to_string(grid) + " " + std::to_string(instance->x) + (precise ? " precise" : ""));
    };
    g_AnimationServices.gridToDsGrid = [](int32_t grid, int32_t ds) {
        s_calls.push_back("to ds " + std::to_string(grid) + " " + std::to_string(ds));
    };
    Create(0, 1, 0);
    // A deactivated instance of the same object, told apart by x = 2; it must not show up among
    // the added ones.
    Create(0, 2, 0)->Deactivate();

    EXPECT_EQ(RealOf(Call(F_MpGrid_Create, {0.0, 0.0, 10.0, 10.0, 16.0, 8.0})), 3.0);
    Call(F_MpGrid_AddCell, {3.0, 1.0, 2.0});
    Call(F_MpGrid_ClearCell, {3.0, 1.0, 2.0});
    Call(F_MpGrid_AddRectangle, {3.0, 5.0, 6.0, 7.0, 8.0});
    Call(F_MpGrid_ClearRectangle, {3.0, 5.0, 6.0, 7.0, 8.0});
    EXPECT_EQ(RealOf(Call(F_MpGrid_GetCell, {3.0, 2.0, 0.0})), -1.0);
    // Target 0 is the object, so both instances match it, but just the live one at x = 1 is handed
    // on.
    Call(F_MpGrid_AddInstances, {3.0, 0.0, 1.0});
    Call(F_MpGrid_ToDsGrid, {3.0, 4.0});
    // One argument names no destination, so this call must add no entry: the list below has a
    // single "to ds".
    Call(F_MpGrid_ToDsGrid, {3.0});
    // The whole list is compared, so order and number of calls count as well. std::to_string
    // prints a float with six decimals, hence 1.000000.
    EXPECT_EQ(s_calls,
        (std::vector<std::string>{"create 0 10 8", "cell 3 1 2 forbid", "cell 3 1 2 free", "rectangle 3 5 8 forbid",
            "rectangle 3 5 8 free", "instance 3 1.000000 precise", "to ds 3 4"}));
}

TEST_F(MotionPlanningTest, WithoutAPlannerEveryAnswerIsZero)
{
    // Lets the path forms get past their existence check, so that the 0 comes from the untouched
    // animation services.
    g_AssetServices.pathExists = [](int32_t) { return true; };
    CInstance* mover = Create(0, 0, 0);
    EXPECT_EQ(RealOf(Call(F_MpGrid_Create, {0.0, 0.0, 10.0, 10.0, 16.0, 16.0})), 0.0);
    EXPECT_EQ(RealOf(Call(F_MpGrid_GetCell, {0.0, 0.0, 0.0})), 0.0);
    EXPECT_EQ(RealOf(Call(F_MpGrid_Path, {0.0, 1.0, 0.0, 0.0, 5.0, 5.0, 1.0})), 0.0);
    EXPECT_EQ(RealOf(Call(F_MpLinear_Step, {10.0, 10.0, 1.0, 1.0}, mover)), 0.0);
    EXPECT_EQ(RealOf(Call(F_MpPotential_Path, {1.0, 10.0, 10.0, 1.0, 2.0, 1.0}, mover)), 0.0);
    // This 0 is set by Step itself, which returns before it reaches the planner when there is no
    // instance.
    EXPECT_EQ(RealOf(Call(F_MpLinear_Step, {10.0, 10.0, 1.0, 1.0}, nullptr)), 0.0) << "a struct self";
    // Neither an absent planner nor a struct self counts as an error.
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
