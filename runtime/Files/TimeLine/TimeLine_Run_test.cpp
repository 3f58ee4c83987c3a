// A time line of three script moments played by an instance through the step's time-line pass.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameData_TestBytes.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Step_World_test.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/TimeLine/TimeLine_Script_test.h"
#include "TimeLineChunk.h"

namespace {
using namespace step_test;

// Plays one time line through Run_TimeLines, with a script that records the context of each
// moment. Its time line sits in the global table, so both ends of a test empty that table.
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
        // Even steps leave passes in between in which no moment is due, so a moment that runs too
        // early or twice shows up in the results.
        for (int32_t step : {0, 2, 4})
            TimeLine_Get(index)->InsertScriptMoment(step, timeline_test::MOMENT_SCRIPT);
        player = Create(0);
        PathTimelineState& state = player->Path();
        state.timeline_index = index;
        player->flags |= INSTANCE_FLAG_TIMELINE_RUNNING;
        // A context unlike a time-line event's, so Run can tell that type 3 came back after each
        // pass.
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
            // Emptied before each pass, so a moment is added to steps once only.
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
    // The first pass runs moment 0 and the second runs nothing, so moment 2 waits for a later
    // pass. Passes three to five then yield 2 and 4.
    EXPECT_EQ(Run(1), (std::vector<int32_t>{0}));
    EXPECT_EQ(Run(1), (std::vector<int32_t>{}));
    EXPECT_EQ(Run(3), (std::vector<int32_t>{2, 4}));

    // Set explicitly, so the reverse run does not depend on where the forward passes ended. The
    // moment at the starting position itself is expected to run, hence 4 comes first.
    player->pathState->timeline_position = 4;
    player->pathState->timeline_speed = -1;
    EXPECT_EQ(Run(5), (std::vector<int32_t>{4, 2, 0}));
}

TEST_F(TimeLinePassTest, ALoopingTimeLineWrapsToTheStart)
{
    player->flags |= INSTANCE_FLAG_TIMELINE_LOOP;
    player->pathState->timeline_speed = 1;
    // The fifth pass runs the moment at 4 and also wraps the position to exactly 0. The sixth pass
    // therefore runs moment 0 again, without an idle pass between.
    EXPECT_EQ(Run(5), (std::vector<int32_t>{0, 2, 4}));
    EXPECT_EQ(player->pathState->timeline_position, 0.0f);
    EXPECT_EQ(Run(1), (std::vector<int32_t>{0}));
}

// A packed time line: its moments are events of the game data, bound to compiled functions.
TEST_F(StepTest, APackedTimeLinesEventsRunAsTimeLineEventsAtTheirSteps)
{
    ASSERT_TRUE(LoadListed({Object("player")}));
    gamedata::GameDataWriter writer;
    // Each pair is a step and a function index: {3, 1} runs function 1 at step 3 and is expected
    // in ran as {1, 3}.
    const std::optional<gamedata::TimeLineDefinition> timeLines[]
        = {gamedata::TimeLineDefinition{"tl_walk", {{0, 0}, {3, 1}, {6, 2}}}};
    gamedata::AddTimeLineChunk(writer, timeLines);
    std::vector<uint8_t> bytes = writer.Write()->bytes;
    const size_t body = gamedata_test::ChunkBody(bytes, "TMLN");
    uint32_t length = 0;
    // The chunk's length is the word just before its body, and its header starts 8 bytes before
    // the body.
    std::memcpy(&length, &bytes[body - 4], 4);
    TimeLine_Init();
    ASSERT_TRUE(TimeLine_RegisterChunkLoader());
    ASSERT_TRUE(GameData_RegisteredLoader(GameData_ChunkId("TMLN"))(GameDataView(bytes.data(), bytes.size()),
        GameDataChunk{GameData_ChunkId("TMLN"), uint32_t(body - 8), uint32_t(body), length}));
    GameData_ClearChunkLoaders();

    std::vector<std::pair<int, int32_t>> ran;  // event function, event number
    for (int handler = 0; handler < 3; ++handler) {
        // The handler number is captured by value, so each function reports its own index, while
        // all three append to the one list and so record the order too.
        HandlerAt(handler) = [&ran, handler](CInstance*, CInstance*) {
            EXPECT_EQ(g_EventContext.type, EVENT_TYPE_TIME_LINE);
            ran.push_back({handler, g_EventContext.number});
        };
    }
    CInstance* player = Create(0);
    player->Path().timeline_index = 0;
    player->Path().timeline_speed = 1;
    player->flags |= INSTANCE_FLAG_TIMELINE_RUNNING;
    // Seven passes are needed because the moment at step 6 runs in the seventh.
    for (int step = 0; step < 7; ++step)
        Run_TimeLines();
    EXPECT_EQ(ran, (std::vector<std::pair<int, int32_t>>{{0, 0}, {1, 3}, {2, 6}}));

    ran.clear();
    player->Path().timeline_speed = -1;
    // The position is not reset here, so the reverse run starts from where the seven forward
    // passes left it. It gets eight passes, one more than the way up, to come back through step 0.
    for (int step = 0; step < 8; ++step)
        Run_TimeLines();
    EXPECT_EQ(ran, (std::vector<std::pair<int, int32_t>>{{2, 6}, {1, 3}, {0, 0}}));
    TimeLine_Init();
}

}  // namespace
