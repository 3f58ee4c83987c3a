#include "Files/Run/RuntimeGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Files/Support/Support_Random.h"
#include "Files/TimeSource/Run_GameClock.h"
#include "Files/TimeSource/TimeSource.h"

namespace {

bool IsStartRandomState()
{
    RandomState state;
    Random_GetState(&state);
    uint32_t x = 0;
    for (uint32_t word : state.state) {
        x = (x * 214013u + 2531011u) >> 16;
        if (word != x)
            return false;
    }
    return state.index == 0u;
}

TEST(RuntimeGlobalsDeathTest, TheRandomStateStartsFromTheSequenceOfZeroAndIsRestoredByConstruction)
{
    // The state static construction leaves is read in a process of its own, which the threadsafe style
    // starts afresh: in this one a test that ran before may have drawn numbers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(IsStartRandomState() ? 0 : 1), testing::ExitedWithCode(0), "");
    Random_SetSeed(12345);
    Random_Next();
    RuntimeGlobals_Construct();
    EXPECT_TRUE(IsStartRandomState());
}

TEST(RuntimeGlobals, TheTimeSourceRootsAndTheGameClockStartAfresh)
{
    TimeSources_GameRoot().AdoptChild(new CConfigurableTimeSource(&TimeSources_GameRoot()));
    TimeSources_GameRoot().state = TimeSourceState::Paused;
    g_GameClock.accumulated = 5;
    RuntimeGlobals_Construct();
    EXPECT_EQ(TimeSources_GameRoot().id, TIME_SOURCE_GAME_ROOT);
    EXPECT_EQ(TimeSources_GameRoot().state, TimeSourceState::Active);
    EXPECT_EQ(TimeSources_RealRoot().id, TIME_SOURCE_REAL_ROOT);
    EXPECT_EQ(TimeSources_CallLaterRoot().id, TIME_SOURCE_CALL_LATER_ROOT);
    EXPECT_EQ(TimeSources_Count(), 0);
    EXPECT_EQ(TimeSources_NextId(), 3) << "scripts' sources are numbered from 3";
    EXPECT_EQ(g_GameClock.accumulated, 0);
}

}  // namespace
