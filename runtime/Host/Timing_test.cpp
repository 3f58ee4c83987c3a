#include "Host/Timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A fake clock: waits and pumps move time forward by hand.
int64_t g_FakeNow = 0;
std::vector<int64_t> g_Waits;
int g_Pumps = 0;
int64_t g_PumpStep = 0;
// When set, a wait moves the clock by this much instead of the time asked (short, or backwards).
int64_t g_WaitStep = 0;

int64_t FakeNow() { return g_FakeNow; }
void FakeWait(int64_t microseconds)
{
    g_Waits.push_back(microseconds);
    g_FakeNow += g_WaitStep != 0 ? g_WaitStep : microseconds;
}
void FakePump()
{
    ++g_Pumps;
    g_FakeNow += g_PumpStep;
}

const TimingClock g_FakeClock{FakeNow, FakeWait};

class TimingSleep : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_FakeNow = 5'000'000;
        g_Waits.clear();
        g_Pumps = 0;
        g_PumpStep = 500;
        g_WaitStep = 0;
        Timing_SetClock(&g_FakeClock);
        Timing_SetMessagePump(FakePump);
    }
    void TearDown() override
    {
        Timing_SetMessagePump(nullptr);
        Timing_SetClock(nullptr);
        g_SleepMargin = 10;
    }
};

}  // namespace

TEST_F(TimingSleep, ClockCountsFromInit)
{
    EXPECT_EQ(Timing_Time(), 0);
    g_FakeNow += 1234;
    EXPECT_EQ(Timing_Time(), 1234);
}

TEST_F(TimingSleep, NonPositiveSleepReturnsAtOnce)
{
    for (bool pump : {false, true}) {
        Timing_Sleep(0, pump);
        Timing_Sleep(-100, pump);
    }
    EXPECT_TRUE(g_Waits.empty());
    EXPECT_EQ(g_Pumps, 0);
}

TEST_F(TimingSleep, PlainSleepIsCappedAtThreeSeconds)
{
    Timing_Sleep(10'000'000, false);
    Timing_Sleep(2500, false);
    EXPECT_EQ(g_Waits, (std::vector<int64_t>{3'000'000, 2500}));
    EXPECT_EQ(g_Pumps, 0);
}

// A wait of more than two margins stops one margin early, pumps, then waits at most a margin at a
// time; a shorter one is waited whole. The pump runs after every wait, so the last falls on the deadline.
TEST_F(TimingSleep, PumpingSleepPumpsAfterEachWait)
{
    struct Case {
        const char* name;
        int margin;
        int64_t sleep;
        int64_t pumpStep;
        int64_t waitStep;
        std::vector<int64_t> waits;
        int pumps;
    };
    const Case cases[] = {
        {"a 60 Hz frame wakes once", 10, 16'666, 0, 0, {16'666}, 1},
        {"exactly two margins: one wait", 10, 20'000, 0, 0, {20'000}, 1},
        {"past two margins: the last margin apart", 10, 20'001, 0, 0, {10'001, 10'000}, 2},
        {"a pump's time comes off the wait after it", 2, 10'000, 500, 0, {8'000, 1'500}, 2},
        {"a margin of 0 counts as 1 ms", 0, 2'500, 0, 0, {1'500, 1'000}, 2},
        {"capped at three seconds", 10, 10'000'000, 0, 0, {2'990'000, 10'000}, 2},
        {"a short wait that comes back early: one pump after each", 3, 5'000, 0, 1'000,
            {5'000, 4'000, 3'000, 2'000, 1'000}, 5},
        {"a long one: at most a margin after the coarse part", 3, 8'000, 0, 1'000,
            {5'000, 3'000, 3'000, 3'000, 3'000, 3'000, 2'000, 1'000}, 8},
        {"a clock going backwards in a short wait ends it", 10, 5'000, 0, -1, {5'000}, 1},
        {"a clock going backwards in the coarse wait still pumps once", 10, 30'000, 0, -1, {20'000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Waits.clear();
        g_Pumps = 0;
        g_SleepMargin = c.margin;
        g_PumpStep = c.pumpStep;
        g_WaitStep = c.waitStep;
        Timing_Init();
        Timing_Sleep(c.sleep, true);
        EXPECT_EQ(g_Waits, c.waits);
        EXPECT_EQ(g_Pumps, c.pumps);
        if (c.waitStep == 0) {
            EXPECT_EQ(Timing_Time(), std::min<int64_t>(c.sleep, 3'000'000) + c.pumpStep);
        }
    }
}

TEST(TimingSystemClock, SleepTakesAtLeastTheTimeAsked)
{
    Timing_Init();
    const int64_t before = Timing_Time();
    Timing_Sleep(2000, false);
    const int64_t afterPlain = Timing_Time();
    EXPECT_GE(afterPlain - before, 2000);
    Timing_Sleep(3000, true);
    EXPECT_GE(Timing_Time() - afterPlain, 3000);
}
