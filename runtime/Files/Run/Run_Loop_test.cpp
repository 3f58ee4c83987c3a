/*
 * Checks how a frame is paced: the speed it runs at, the time left to wait, the swap interval and
 * the game clock behind them. Most tests run on a fake clock that sleeping moves forward, so waits
 * come out as exact microsecond counts and nothing really sleeps. The helper WaitAfterStep plays
 * one frame's step and then calls the real Run_FrameWait, with the pace set through the global
 * timing state. That state is shared by all tests, so the fixtures reset it before each test and
 * tests that change more put it back themselves. A second fixture opens a window and runs whole
 * frames with the wait turned off.
 */
#include <gtest/gtest.h>

#include <string>

#include "Files/Base/GC.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Window_Fixture_test.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Run_Main.h"
#include "Files/TimeSource/TimeSource.h"
#include "Host/Timing.h"

namespace {

// A clock that moves only when waited on, and by one microsecond per message-pump call, so the
// precise sleep ends exactly at its deadline.
struct FakeClock {
    static inline int64_t now = 0;
    static inline int64_t waited = 0;
    // Holds the length of the first wait since SetUp, with -1 for none yet. A precise sleep may
    // wait several times, and later waits must not overwrite the long first one.
    static inline int64_t firstWait = -1;
    static inline int pumps = 0;
    // Uses -1 for "never pumped", because 0 is a valid reading of Timing_Time at the start of a
    // test.
    static inline int64_t pumpedAt = -1;
    static int64_t Now() { return now; }
    static void Wait(int64_t microseconds)
    {
        if (firstWait < 0)
            firstWait = microseconds;
        now += microseconds;
        waited += microseconds;
    }
    // Pumping leaves the clock where it is, so a pump that ends a wait has the same time stamp as
    // the moment the wait returns.
    static void Pump()
    {
        ++pumps;
        pumpedAt = Timing_Time();
    }
};

constexpr TimingClock FAKE_CLOCK{FakeClock::Now, FakeClock::Wait};

class FrameWaitTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The raw value is not what the tests read: Timing_Time counts from the moment the clock
        // is installed. A sleep of 10,000 µs at the start of a test therefore ends at 10,000, not
        // at 1,010,000.
        FakeClock::now = 1'000'000;
        // The fake clock's fields are static and outlive a test, so they have to be cleared here.
        FakeClock::waited = 0;
        FakeClock::firstWait = -1;
        FakeClock::pumps = 0;
        FakeClock::pumpedAt = -1;
        Timing_SetClock(&FAKE_CLOCK);
        Timing_SetMessagePump({.pump = FakeClock::Pump});
        GameData_State().currentGeneration = false;
        m_room.speed = 60;
        Run_SetCurrentRoom(&m_room);
        g_FrameTiming = FrameTiming{};
        // The display's own pacing would otherwise take over at 60 frames a second.
        g_DisplayTiming = DisplayTiming{};
        // Any value other than 0 makes Run_FrameWait skip the block that sets the swap interval.
        // Tests of the display's pacing set it back to 0.
        g_DisplayTiming.timingMethodFlags = 1;
    }

    void TearDown() override
    {
        // The current room points at this fixture's own m_room, so it is cleared before the
        // fixture is destroyed.
        Run_SetCurrentRoom(nullptr);
        Timing_SetMessagePump({});
        Timing_SetClock(nullptr);
        g_DisplayTiming = DisplayTiming{};
    }

    // Starts a frame at 0, lets the step take stepMicroseconds, then waits: the time the wait took.
    int64_t WaitAfterStep(int64_t stepMicroseconds)
    {
        g_FrameTiming.frameStart = Timing_Time();
        FakeClock::now += stepMicroseconds;
        // Read after the step, so the result counts only what Run_FrameWait itself added.
        const int64_t before = Timing_Time();
        Run_FrameWait();
        return Timing_Time() - before;
    }

    CRoom m_room;
};

TEST_F(FrameWaitTest, SpeedSixtyAfterAFourMillisecondStepWaitsTheRestOfTheBudget)
{
    // 1,000,000 / 60 is 16,666.67; less the 4,000 of the step that is 12,666.67, truncated to
    // 12,666.
    EXPECT_EQ(WaitAfterStep(4'000), 12'666);
    EXPECT_EQ(g_FrameTiming.gameSpeed, 60);
}

TEST_F(FrameWaitTest, TheWaitIsMarkedOnTheDebugOverlay)
{
    DebugOverlay_BeginFrame();
    WaitAfterStep(4'000);
    const DebugTimingMarker* wait = nullptr;
    for (int index = 0; index < DebugOverlay_MarkerCount(); ++index) {
        const DebugTimingMarker& marker = DebugOverlay_Marker(index);
        if (marker.name != nullptr && std::string(marker.name) == "TimingWait")
            wait = &marker;
    }
    // Stops the test here when no marker was found, since the lines below read through the
    // pointer.
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->colour, 0xFF804040u);
    // The marker's scope encloses both the pool trimming and the sleep, so its length is the whole
    // wait.
    EXPECT_EQ(wait->end - wait->start, 12'666);
    DebugOverlay_Init();
}

// The first frame of a game is shown as soon as it is drawn; the frames after it keep their time.
TEST_F(FrameWaitTest, TheFirstFrameOfAStartDoesNotWaitTheNextDoes)
{
    // Puts the previous frame's start one second back. After the 4,000 µs the elapsed time is
    // 1,004,000, far above the 16,666 budget, so nothing is left to wait.
    Run_StartFrameTiming();
    FakeClock::now += 4'000;
    Run_FrameWait();
    EXPECT_EQ(FakeClock::waited, 0);
    EXPECT_EQ(WaitAfterStep(4'000), 12'666);
}

TEST_F(FrameWaitTest, AStepLongerThanTheBudgetDoesNotWait)
{
    EXPECT_EQ(WaitAfterStep(20'000), 0);
    EXPECT_EQ(FakeClock::waited, 0);
}

TEST_F(FrameWaitTest, RoomSpeedZeroIsRaisedToOne)
{
    m_room.speed = 0;
    EXPECT_EQ(Run_FrameBudget(1, 0), 1'000'000);
    WaitAfterStep(0);
    // The raised speed is written back into the room, not just used for this frame.
    EXPECT_EQ(m_room.speed, 1);
    EXPECT_EQ(g_FrameTiming.gameSpeed, 1);
}

// A display that paces the frames has used the frame time up when its present returns; one whose
// present returned early (offscreen, hidden window) leaves the rest to sleep, not to spin through.
TEST_F(FrameWaitTest, DisplayPacingSetsTheSwapIntervalAndTheWaitSleepsWhatThePresentLeft)
{
    g_DisplayTiming.timingMethodFlags = 0;
    g_DisplayTiming.refreshRate = 60.0f;
    // The ratio 60 / 60 is 1, which gives swap interval 1. The step of 16,700 is longer than the
    // 16,666 budget, as if the present had waited for the refresh.
    EXPECT_EQ(WaitAfterStep(16'700), 0);
    EXPECT_EQ(g_DisplayTiming.swapInterval, 1);
    EXPECT_EQ(WaitAfterStep(4'000), 12'666);
}

// A game that sets no speed runs at the display's rate, however fast the present returns.
TEST_F(FrameWaitTest, WithoutAGameSpeedTheFrameTimeIsOneRefresh)
{
    GameData_State().currentGeneration = true;
    g_DisplayTiming.timingMethodFlags = 0;
    struct Case {
        float refreshRate;
        int64_t wait;
    };
    // At 144 Hz one refresh is 6,944 µs, which leaves 2,944 after the step. A refresh rate below 1
    // falls back to 60.
    for (const Case& c : {Case{60.0f, 12'666}, Case{144.0f, 2'944}, Case{0.0f, 12'666}}) {
        g_DisplayTiming.refreshRate = c.refreshRate;
        EXPECT_EQ(WaitAfterStep(4'000), c.wait) << c.refreshRate;
        // The reported speed stays 60 even on a 144 Hz display; the display's rate sets only the
        // budget.
        EXPECT_EQ(g_FrameTiming.gameSpeed, 60);
    }
    GameData_State().currentGeneration = false;
}

TEST_F(FrameWaitTest, WithoutTheFrameWaitFlagNothingWaits)
{
    g_FrameTiming.frameWait = false;
    // Run_FrameWait returns before it trims, sleeps or pumps, but by then it has already updated
    // the speed and the clock.
    EXPECT_EQ(WaitAfterStep(4'000), 0);
}

class FrameWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The step's passes reach the containers; its collector step is not under test.
        DS_InitLock();
        m_collectorWasEnabled = g_GCEnabled;
        g_GCEnabled = false;
        g_FrameTiming = FrameTiming{};
        // With no wait, Run_Frame goes straight on to the locked part of the frame.
        g_FrameTiming.frameWait = false;
        g_RoomChangeCode = ROOM_CHANGE_NONE;
        // Run_Frame returns right after the wait when the runner is not running, and the step
        // would never be reached.
        g_Runner.running = true;
    }

    void TearDown() override
    {
        g_Runner.running = false;
        g_FrameTiming = FrameTiming{};
        g_GCEnabled = m_collectorWasEnabled;
        WindowFixture::TearDown();
    }

private:
    bool m_collectorWasEnabled = true;
};

TEST_F(FrameWindowTest, ASizeChangeIsAppliedWhileItSettlesAndEndsAtOne)
{
    Open(640, 480);
    EnterRoom(640, 480);
    Window_SetFullscreen(true);
    Window_State().settleCounter = 3;

    Run_Frame();
    EXPECT_TRUE(Window().IsFullscreen());
    EXPECT_EQ(Window_State().settleCounter, 2);
    // The frames take the counter from 2 to 1 by applying the size again, then from 1 to 0 with
    // the display change; at 0 a further frame leaves it alone.
    for (int expected : {1, 0, 0}) {
        Run_Frame();
        EXPECT_EQ(Window_State().settleCounter, expected);
    }
}

TEST(FrameBudget, ComputedInSinglePrecisionTruncatedAndClamped)
{
    struct Case {
        int32_t speed;
        int64_t elapsed;
        int64_t budget;
    };
    // 16,667 elapsed is a fraction over the budget and clamps to 0. Speed 0 counts as 1. A
    // negative elapsed time, possible because the profiler's overhead is subtracted from it, would
    // give 1,005,000 and is cut to one second.
    const Case cases[] = {
        {60, 4'000, 12'666},
        {60, 0, 16'666},
        {60, 16'667, 0},
        {30, 0, 33'333},
        {0, 0, 1'000'000},
        {1, -5'000, 1'000'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run_FrameBudget(c.speed, c.elapsed), c.budget) << "speed " << c.speed << " elapsed " << c.elapsed;
}

TEST(DisplayPacing, OnlyNearWholeMultiplesBelowFive)
{
    struct Case {
        float refreshRate;
        int32_t speed;
        bool verticalSync;
        bool paces;
        int32_t swapInterval;
    };
    const Case cases[] = {
        {60.0f, 30, false, true, 2},     // ratio 2.0
        {60.0f, 45, false, false, -1},   // ratio 1.33
        {144.0f, 60, false, false, -1},  // ratio 2.4
        {60.0f, 1000, true, true, 1},    // ratio 0.06: nearest 0, the vertical-sync value
        {60.0f, 1000, false, true, 0}, {150.0f, 60, false, false, -1},  // ratio 2.5: floor on a tie, 0.5 away
        {300.0f, 60, false, false, -1},                                 // ratio 5
    };
    for (const Case& c : cases) {
        DisplayTiming display;
        display.refreshRate = c.refreshRate;
        display.verticalSync = c.verticalSync;
        // A value that pacing never sets, so the cases that answer false also show that the
        // interval was left untouched.
        display.swapInterval = -1;
        EXPECT_EQ(Run_DisplayPaces(display, c.speed), c.paces) << c.refreshRate << " / " << c.speed;
        EXPECT_EQ(display.swapInterval, c.swapInterval) << c.refreshRate << " / " << c.speed;
    }
}

TEST_F(FrameWaitTest, TheFrameTicksTheGameClockOfCurrentGenerationData)
{
    GameData_State().currentGeneration = true;
    const GameClock saved = g_GameClock;
    GameClock_SetFPS(&g_GameClock, 60.0);
    WaitAfterStep(4'000);
    // The clock ticks before the sleep, when only 4,000 µs have really passed, so the 16,666 comes
    // from the fixed rate and not from measured time.
    EXPECT_EQ(g_GameClock.accumulated, 16'666);
    EXPECT_EQ(g_FrameTiming.gameSpeed, 60);
    g_GameClock = saved;
    GameData_State().currentGeneration = false;
}

TEST_F(FrameWaitTest, TheFrameAddsTheRealTimePassedToTheRealTimeRoots)
{
    TimeSources_Reset();
    // The added time is the difference from the previous reading, so that reading is set to the
    // present first. The sleep comes after the addition and is not part of the 7,000.
    g_FrameTiming.now = Timing_Time();
    FakeClock::now += 7'000;
    Run_FrameWait();
    EXPECT_EQ(TimeSources_RealRoot().frameDelta, 7'000);
    EXPECT_EQ(TimeSources_CallLaterRoot().frameDelta, 7'000);
    EXPECT_EQ(TimeSources_GameRoot().frameDelta, 0) << "game time comes from the step";
    TimeSources_Reset();
}

TEST_F(FrameWaitTest, AtSixtyFramesASecondSixtyTicksAdd999960Microseconds)
{
    GameClock clock;
    GameClock_SetFPS(&clock, 60.0);
    const int64_t start = clock.lastTick;
    for (int i = 0; i < 60; ++i)
        GameClock_Tick(&clock);
    // Each tick adds the truncated 16,666, so sixty of them fall 40 µs short of a second. The fake
    // clock stands still throughout the loop.
    EXPECT_EQ(clock.accumulated, 999'960);
    EXPECT_EQ(clock.lastDelta, 16'666);
    EXPECT_EQ(clock.lastTick, start + 999'960) << "real time does not matter at a fixed rate";
}

TEST_F(FrameWaitTest, APausedClockMovesItsLastTickAndDeltaOnly)
{
    GameClock clock;
    GameClock_SetFPS(&clock, 50.0);
    GameClock_Tick(&clock);
    clock.paused = true;
    const int64_t lastTick = clock.lastTick;
    GameClock_Tick(&clock);
    // One tick at 50 frames a second is 20,000. The paused tick adds nothing here, while the last
    // tick still moves on by the same amount.
    EXPECT_EQ(clock.accumulated, 20'000);
    EXPECT_EQ(clock.lastTick, lastTick + 20'000);
    EXPECT_EQ(clock.lastDelta, 20'000);
}

TEST_F(FrameWaitTest, InRealTimeTheFirstTickAfterAResetMeasuresFromTheClocksStart)
{
    GameClock clock;
    clock.fixedRate = 0.0;
    EXPECT_EQ(GameClock_Reset(&clock), 0);
    FakeClock::now += 5'000;
    GameClock_Tick(&clock);
    EXPECT_EQ(clock.lastDelta, 5'000);
    FakeClock::now += 8'000;
    GameClock_Tick(&clock);
    EXPECT_EQ(clock.lastDelta, 8'000);
    EXPECT_EQ(clock.accumulated, 13'000);
}

// Every frame that waits starts right after a pump, whether it had time left to sleep or not; only a
// frame that does not wait leaves the pump to the main-loop pass.
TEST_F(FrameWaitTest, AFrameThatWaitsStartsRightAfterAPump)
{
    struct Case {
        const char* name;
        bool frameWait;
        int64_t step;
        int pumps;
    };
    const Case cases[] = {
        {"time left: the sleep ends with the pump", true, 4'000, 1},
        {"a step that used the whole budget: no sleep, still a pump", true, 20'000, 1},
        {"no wait: no pump", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_FrameTiming.frameWait = c.frameWait;
        FakeClock::pumps = 0;
        FakeClock::pumpedAt = -1;
        WaitAfterStep(c.step);
        EXPECT_EQ(FakeClock::pumps, c.pumps);
        EXPECT_EQ(g_FrameTiming.pumped, c.pumps > 0);
        // Equal times mean that nothing slept between the last pump and the start of the frame.
        EXPECT_EQ(FakeClock::pumpedAt, c.pumps > 0 ? Timing_Time() : -1) << "the frame starts on the pump";
    }
}

TEST_F(FrameWaitTest, ThePumpingSleepStopsTheOptionsSleepMarginEarly)
{
    const int savedMargin = g_SleepMargin;
    ConsoleRecorder consoles;
    Options_Reset();
    Options_State().sleepMargin = 2;
    Timer_SetResolution(1);
    Runner_ApplySleepMargin();
    Timing_Sleep(10'000, true);
    // The margin of 2 milliseconds comes off the 10,000 µs sleep, so the first wait is 8,000.
    EXPECT_EQ(FakeClock::firstWait, 8'000) << "the timer's long wait stops the margin early; short waits finish";
    EXPECT_EQ(Timing_Time(), 10'000);
    Timer_SetResolution(0);
    Options_Reset();
    g_SleepMargin = savedMargin;
}

TEST(GameClockRate, FixedRateThenLastDeltaThenThirty)
{
    GameClock clock;
    // A new clock has neither a fixed rate nor a last delta, so the default of 30 answers. A delta
    // of 20,000 µs then gives 1,000,000 / 20,000 = 50, until a fixed rate takes precedence.
    EXPECT_EQ(GameClock_GetFPS(&clock), 30.0);
    clock.lastDelta = 20'000;
    EXPECT_EQ(GameClock_GetFPS(&clock), 50.0);
    GameClock_SetFPS(&clock, 75.0);
    EXPECT_EQ(GameClock_GetFPS(&clock), 75.0);
    EXPECT_EQ(clock.lastDelta, 0);
    GameClock_SetFPS(&clock, 0.0);
    EXPECT_EQ(clock.lastTick, 0);
}

}  // namespace
