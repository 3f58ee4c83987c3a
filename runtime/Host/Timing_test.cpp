#include "Host/Timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A fake clock: waits and pumps move time forward by hand.
int64_t g_FakeNow = 0;
std::vector<int64_t> g_Waits;
int g_Pumps = 0;
int64_t g_PumpStep = 0;

int64_t FakeNow() { return g_FakeNow; }
void FakeWait(int64_t microseconds)
{
    g_Waits.push_back(microseconds);
    g_FakeNow += microseconds;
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

// The first wait stops one margin early; the rest is waited, never spun, with a pump before each wait.
TEST_F(TimingSleep, PumpingSleepWaitsUntilTheMarginThenWaitsTheRestBetweenPumps)
{
    g_SleepMargin = 2;
    Timing_Sleep(10'000, true);
    EXPECT_EQ(g_Waits, (std::vector<int64_t>{8000, 1500}));  // the pump took 500 us of the 2000 left
    EXPECT_EQ(g_Pumps, 1);
    EXPECT_EQ(Timing_Time(), 10'000);
}

TEST_F(TimingSleep, TheRestIsWaitedInWaitsOfAtMostOneMargin)
{
    g_SleepMargin = 1;
    g_PumpStep = 0;
    Timing_Sleep(1'500, true);
    EXPECT_EQ(g_Waits, (std::vector<int64_t>{1000, 500}));
    EXPECT_EQ(g_Pumps, 2);
    EXPECT_EQ(Timing_Time(), 1'500);
}

TEST_F(TimingSleep, PumpingSleepIsCappedAtThreeSeconds)
{
    g_PumpStep = 1000;
    Timing_Sleep(10'000'000, true);
    EXPECT_EQ(g_Waits, (std::vector<int64_t>{2'990'000, 9'000}));
    EXPECT_EQ(Timing_Time(), 3'000'000);
}

TEST_F(TimingSleep, SleepWithinTheMarginPumpsThenWaits)
{
    Timing_Sleep(9'000, true);
    EXPECT_EQ(g_Waits, (std::vector<int64_t>{8'500}));
    EXPECT_EQ(g_Pumps, 1);
}

TEST_F(TimingSleep, ClockGoingBackwardsEndsTheWait)
{
    g_PumpStep = -1;
    Timing_Sleep(5'000, true);
    EXPECT_EQ(g_Pumps, 1);
    EXPECT_TRUE(g_Waits.empty());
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
