// Game-speed built-ins: frames per second and microseconds per frame over the clock's fixed rate.

#include "Files/GameFunction/Function_GameSpeed.h"

#include <gtest/gtest.h>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {
using namespace builtin_calls;

// The built-ins write to the global clock, so the fixture copies the whole clock before each test
// and puts it back afterwards; otherwise a rate set here would leak into later tests.
class GameSpeedTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        m_saved = g_GameClock;
    }
    void TearDown() override
    {
        g_GameClock = m_saved;
        ErrorRecorder::TearDown();
    }

private:
    GameClock m_saved;
};

TEST_F(GameSpeedTest, SetSpeedInEitherUnitAndReadItBackInBoth)
{
    struct Case {
        double value;
        int type;
        double fixedRate;
        double framesPerSecond;
        double microsecondsPerFrame;
    };
    // A value of type 1 is stored as its reciprocal: 30 microseconds per frame becomes 1000000 /
    // 30, about 33333.3 frames per second, and reads back as 30.
    const Case cases[] = {
        {60, 0, 60, 60, 1000000.0 / 60}, {30, 1, 1000000.0 / 30, 1000000.0 / 30, 30},
        {16666.5, 1, 1000000.0 / 16666.5, 1000000.0 / 16666.5, 16666.5},
        {0, 1, 0, 0, 0},  // follow real time: the speed reads 0
    };
    for (const Case& test : cases) {
        // Starts at 45, a rate that no case expects, so a setter that did nothing would show.
        GameClock_SetFPS(&g_GameClock, 45);
        Call(F_GameSpeed_Set, {RValue(test.value), RValue(test.type)});
        EXPECT_DOUBLE_EQ(g_GameClock.fixedRate, test.fixedRate) << test.value << " " << test.type;
        // The getter is registered with two arguments but reads only the first, the type; the
        // second is filler.
        EXPECT_DOUBLE_EQ(RealOf(Call(F_GameSpeed_Get, {RValue(0.0), RValue(0.0)})), test.framesPerSecond);
        EXPECT_DOUBLE_EQ(RealOf(Call(F_GameSpeed_Get, {RValue(1.0), RValue(0.0)})), test.microsecondsPerFrame);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(GameSpeedTest, BackwardsTimeIsReportedAndUnknownTypesChangeNothing)
{
    GameClock_SetFPS(&g_GameClock, 45);
    Call(F_GameSpeed_Set, {RValue(-1.0), RValue(0.0)});
    EXPECT_EQ(Reports(), std::vector<std::string>{"game_set_speed() - game time can't run backwards"});
    EXPECT_EQ(g_GameClock.fixedRate, 45.0);

    // Emptied so that the last check speaks for the unknown type alone.
    Reports().clear();
    Call(F_GameSpeed_Set, {RValue(50.0), RValue(2.0)});
    EXPECT_EQ(g_GameClock.fixedRate, 45.0);
    // Any type but 0 reads microseconds per frame.
    EXPECT_DOUBLE_EQ(RealOf(Call(F_GameSpeed_Get, {RValue(7.0), RValue(0.0)})), 1000000.0 / 45);
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
