#include "Files/Run/RuntimeGlobals.h"

#include <gtest/gtest.h>

#include "Files/Support/Support_Random.h"
#include "Files/TimeSource/Run_GameClock.h"
#include "Files/TimeSource/TimeSource.h"

namespace {

void ExpectStartRandomState()
{
    RandomState state;
    Random_GetState(&state);
    uint32_t x = 0;
    for (uint32_t word : state.state) {
        x = (x * 214013u + 2531011u) >> 16;
        EXPECT_EQ(word, x);
    }
    EXPECT_EQ(state.index, 0u);
}

TEST(RuntimeGlobals, TheRandomStateStartsFromTheSequenceOfZeroAndIsRestoredByConstruction)
{
    ExpectStartRandomState();
    Random_SetSeed(12345);
    Random_Next();
    RuntimeGlobals_Construct();
    ExpectStartRandomState();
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
