// The profiler's call-path tree, its frame and step totals, the debugger's block and the dump's text,
// measured on a clock the test moves.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Debugger/Debugger_Wire.h"
#include "Files/Profiler/Profiler.h"
#include "Host/Timing.h"

namespace {

int64_t s_now = 1000;
// What one reading of the clock costs.
int64_t s_readingCost = 0;
const TimingClock TEST_CLOCK = {[] {
                                    const int64_t now = s_now;
                                    s_now += s_readingCost;
                                    return now;
                                },
    [](int64_t microseconds) { s_now += microseconds; }};

class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_now = 1000;
        Timing_SetClock(&TEST_CLOCK);
    }
    void TearDown() override
    {
        Profiler_Free();
        Timing_SetClock(nullptr);
    }

    // A push and pop that take the given time.
    static void Sample(int kind, int id, int64_t microseconds)
    {
        Profiler_Push(kind, id);
        s_now += microseconds;
        Profiler_Pop();
    }
};

TEST_F(ProfilerTest, TheSameCodeUnitFromTwoPlacesIsTwoNodes)
{
    Profiler_Init(nullptr, 0, true);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    ASSERT_TRUE(g_ProfilerActive);
    for (const int marker : {PROFILE_HANDLE_STEP, PROFILE_HANDLE_ALARM}) {
        Profiler_Push(PROFILE_MARKER, marker);
        Sample(PROFILE_CODE, 5, 10);
        Sample(PROFILE_CODE, 5, 10);
        Profiler_Pop();
    }
    Profiler_EndFrame();
    ASSERT_EQ(g_Profiler.nodes.size(), 5u);
    const ProfileNode& step = g_Profiler.nodes[1];
    const ProfileNode& alarm = g_Profiler.nodes[3];
    EXPECT_EQ(Profiler_KeyCode(step.key), 600004u);
    EXPECT_EQ(Profiler_KeyCode(alarm.key), 600008u);
    EXPECT_EQ(step.nextSibling, 3);
    for (const int32_t child : {step.firstChild, alarm.firstChild}) {
        EXPECT_EQ(Profiler_KeyCode(g_Profiler.nodes[child].key), 100005u);
        EXPECT_EQ(g_Profiler.nodes[child].calls, 2u);
        EXPECT_EQ(g_Profiler.nodes[child].time, 20u);
    }
    EXPECT_EQ(g_Profiler.frames, 1);
}

// Each clock reading takes a microsecond here: a push reads twice, a pop once.
TEST_F(ProfilerTest, EveryBuiltinCallIsTimedAndThePushesOwnTimeIsTakenOff)
{
    Profiler_Init(nullptr, 0, true);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    s_readingCost = 1;
    constexpr int CALLS = 1000;
    constexpr int64_t WORK = 10;
    Profiler_Push(PROFILE_MARKER, PROFILE_HANDLE_STEP);
    const int64_t start = s_now;
    for (int call = 0; call < CALLS; ++call)
        Sample(PROFILE_BUILTIN, 7, WORK);
    Profiler_Pop();
    const int64_t passed = s_now - start;
    s_readingCost = 0;
    Profiler_EndFrame();
    ASSERT_EQ(g_Profiler.nodes.size(), 3u);
    const ProfileNode& step = g_Profiler.nodes[1];
    const ProfileNode& builtin = g_Profiler.nodes[2];
    EXPECT_EQ(builtin.calls, uint64_t{CALLS});
    // Every call measured: its work and the one reading that follows its push's own time.
    EXPECT_EQ(builtin.time, uint64_t{CALLS} * (WORK + 1));
    // The caller's time lacks each push's own time (one reading of its two), not the calls' work.
    EXPECT_EQ(passed, CALLS * (WORK + 3) + 1);
    EXPECT_EQ(step.time, static_cast<uint64_t>(passed - CALLS));
}

TEST_F(ProfilerTest, SuspendingStopsMeasuringAndTheFrameIsNotCounted)
{
    Profiler_Init(nullptr, 0, true);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    Profiler_SetSuspended(true);
    EXPECT_FALSE(g_ProfilerActive);
    {
        ProfilerScope scope(PROFILE_CODE, 1);
    }
    Profiler_EndFrame();
    EXPECT_EQ(g_Profiler.frames, 0);
    EXPECT_EQ(g_Profiler.nodes.size(), 1u);
    // Off again at the next frame start, and on once the suspension ends.
    Profiler_BeginFrame();
    EXPECT_FALSE(g_ProfilerActive);
    Profiler_SetSuspended(false);
    Profiler_BeginFrame();
    EXPECT_TRUE(g_ProfilerActive);
}

TEST_F(ProfilerTest, TheDebuggerBlockOfARootOnlyPeriodCarriesNoNodeRecords)
{
    Profiler_Init(nullptr, 0, true);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    s_now += 2000;
    Profiler_EndFrame();
    DebugReply out;
    Profiler_WriteFrameData(out);
    DebugRequest in(out.Data().data(), out.Size());
    EXPECT_EQ(in.S32(), 1);
    float frameMs = 0;
    std::memcpy(&frameMs, in.Bytes(4), 4);
    EXPECT_FLOAT_EQ(frameMs, 2.0f);
    in.Skip(8);
    EXPECT_EQ(in.S32(), 1);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.Remaining(), 0u);
    // A new period: nothing to send until a frame ends.
    DebugReply next;
    Profiler_WriteFrameData(next);
    EXPECT_EQ(next.Size(), 4u);
}

TEST_F(ProfilerTest, WhileAFrameIsOpenTheBlockIsEmpty)
{
    Profiler_Init(nullptr, 0, true);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    s_now += 10;
    Profiler_EndFrame();
    Profiler_BeginFrame();
    DebugReply out;
    Profiler_WriteFrameData(out);
    EXPECT_EQ(out.Size(), 4u);
}

TEST_F(ProfilerTest, APeriodicDumpIsDueAfterItsIntervalAndNeverWithoutOne)
{
    for (const int interval : {0, 2}) {
        Profiler_Init("profile.txt", interval, false);
        EXPECT_TRUE(g_Profiler.enabled);
        EXPECT_FALSE(g_Profiler.historyMode);
        int dumps = 0;
        for (int frame = 0; frame < 200; ++frame) {
            Profiler_BeginFrame();
            s_now += 50000;
            dumps += Profiler_EndFrame() ? 1 : 0;
        }
        // Ten seconds of frames: a dump every two seconds after the first check.
        EXPECT_EQ(dumps, interval == 0 ? 0 : 4) << interval;
    }
}

}  // namespace
