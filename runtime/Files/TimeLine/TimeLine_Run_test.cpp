// A time line of three script moments played by an instance through the step's time-line pass.

#include <gtest/gtest.h>

#include "Files/Run/Run_Services.h"
#include "Files/Run/Step_World_test.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/TimeLine/TimeLine_Script_test.h"

namespace {
using namespace step_test;

class TimeLinePassTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        ASSERT_TRUE(LoadListed({Object("player")}));
        AnimationServices_Install();
        ASSERT_TRUE(program.Link());
        TimeLine_Init();
        const int32_t index = TimeLine_Add();
        for (int32_t step : {0, 2, 4})
            TimeLine_Get(index)->InsertScriptMoment(step, timeline_test::MOMENT_SCRIPT);
        player = Create(0);
        PathTimelineState& state = player->Path();
        state.timeline_index = index;
        player->flags |= INSTANCE_FLAG_TIMELINE_RUNNING;
        g_EventContext.type = 3;
        g_EventContext.number = 0;
    }

    void TearDown() override
    {
        TimeLine_Init();
        program.Unlink();
        StepTest::TearDown();
    }

    // The steps of the moments that ran in the passes, each checked as a time-line event with the
    // step's context restored after it.
    std::vector<int32_t> Run(int passes)
    {
        std::vector<int32_t> steps;
        for (int pass = 0; pass < passes; ++pass) {
            timeline_test::SeenMoments().clear();
            Run_TimeLines();
            for (const timeline_test::Seen& moment : timeline_test::SeenMoments()) {
                EXPECT_EQ(moment.context.type, EVENT_TYPE_TIME_LINE);
                EXPECT_EQ(moment.self, player);
                steps.push_back(moment.context.number);
            }
            EXPECT_EQ(g_EventContext.type, 3);
        }
        return steps;
    }

    timeline_test::MomentScriptLink program;
    CInstance* player = nullptr;
};

TEST_F(TimeLinePassTest, MomentsRunAtTheirStepsForwardAndInReverse)
{
    player->pathState->timeline_speed = 1;
    EXPECT_EQ(Run(1), (std::vector<int32_t>{0}));
    EXPECT_EQ(Run(1), (std::vector<int32_t>{}));
    EXPECT_EQ(Run(3), (std::vector<int32_t>{2, 4}));

    player->pathState->timeline_position = 4;
    player->pathState->timeline_speed = -1;
    EXPECT_EQ(Run(5), (std::vector<int32_t>{4, 2, 0}));
}

TEST_F(TimeLinePassTest, ALoopingTimeLineWrapsToTheStart)
{
    player->flags |= INSTANCE_FLAG_TIMELINE_LOOP;
    player->pathState->timeline_speed = 1;
    EXPECT_EQ(Run(5), (std::vector<int32_t>{0, 2, 4}));
    EXPECT_EQ(player->pathState->timeline_position, 0.0f);
    EXPECT_EQ(Run(1), (std::vector<int32_t>{0}));
}

}  // namespace
