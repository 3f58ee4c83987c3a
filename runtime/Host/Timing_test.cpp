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
        Timing_SetMessagePump({.pump = FakePump});
    }
    void TearDown() override
    {
        Timing_SetMessagePump({});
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

// The window's message wait, on the fake clock: input comes at the times given (from the sleep's start),
// and a wait ends at the first of them that falls within it.
std::vector<int64_t> g_MessageWaits;
std::vector<int64_t> g_InputAt;
int64_t g_SleepStart = 0;
int64_t g_MessageWaitStep = 0;

void FakeMessageWait(int64_t microseconds)
{
    g_MessageWaits.push_back(microseconds);
    if (g_MessageWaitStep != 0) {
        g_FakeNow += g_MessageWaitStep;
        return;
    }
    const int64_t end = g_FakeNow + microseconds;
    for (const int64_t at : g_InputAt) {
        if (g_SleepStart + at > g_FakeNow && g_SleepStart + at < end) {
            g_FakeNow = g_SleepStart + at;
            return;
        }
    }
    g_FakeNow = end;
}

// With a message wait a sleep wakes once when nothing comes, at its deadline; input wakes it early,
// and the rest is waited whole on the clock, so more input waits for the pump at the deadline. The
// sleep margin plays no part.
TEST_F(TimingSleep, AMessageWaitWakesAtTheDeadlineOrAtTheFirstInput)
{
    struct Case {
        const char* name;
        int64_t sleep;
        std::vector<int64_t> inputAt;
        int64_t waitStep;
        std::vector<int64_t> messageWaits;
        std::vector<int64_t> clockWaits;
        int pumps;
    };
    const Case cases[] = {
        {"a 30 Hz frame with no input wakes once", 33'333, {}, 0, {33'333}, {}, 1},
        {"input wakes it early; the rest is waited after the pump", 33'333, {12'000}, 0, {33'333}, {21'333}, 2},
        {"later input waits for the deadline", 33'333, {5'000, 20'000, 30'000}, 0, {33'333}, {28'333}, 2},
        {"capped at three seconds", 10'000'000, {}, 0, {3'000'000}, {}, 1},
        {"a clock going backwards ends it", 30'000, {}, -1, {30'000}, {}, 1},
    };
    Timing_SetMessagePump({.pump = FakePump, .waitForMessages = FakeMessageWait});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Waits.clear();
        g_MessageWaits.clear();
        g_Pumps = 0;
        g_PumpStep = 0;
        g_InputAt = c.inputAt;
        g_MessageWaitStep = c.waitStep;
        Timing_Init();
        g_SleepStart = g_FakeNow;
        Timing_Sleep(c.sleep, true);
        EXPECT_EQ(g_MessageWaits, c.messageWaits);
        EXPECT_EQ(g_Waits, c.clockWaits);
        EXPECT_EQ(g_Pumps, c.pumps);
        if (c.waitStep == 0) {
            EXPECT_EQ(Timing_Time(), std::min<int64_t>(c.sleep, 3'000'000));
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
