// The profiler's call-path tree, its frame and step totals, the debugger's block and the dump's text,
// measured on a clock the test moves.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Debug/Debugger_Wire.h"
#include "Files/Debug/Profiler.h"
#include "Host/Timing.h"

namespace {

int64_t s_now = 1000;
const TimingClock TEST_CLOCK = {[] { return s_now; }, [](int64_t microseconds) { s_now += microseconds; }};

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

TEST_F(ProfilerTest, BuiltinsAreCountedAtEveryCallAndTheirTimeEstimatedFromSomeWithoutCountingItTwice)
{
    Profiler_Init(nullptr, 0, true);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    constexpr int CALLS = 1000;
    // Under the step marker: built-in 7 takes 10 us a call; built-in 8 runs code unit 5 for 5 us a
    // call and takes 2 us of its own.
    Profiler_Push(PROFILE_MARKER, PROFILE_HANDLE_STEP);
    for (int call = 0; call < CALLS; ++call) {
        Sample(PROFILE_BUILTIN, 7, 10);
        Profiler_Push(PROFILE_BUILTIN, 8);
        s_now += 2;
        Sample(PROFILE_CODE, 5, 5);
        Profiler_Pop();
    }
    Profiler_Pop();
    Profiler_EndFrame();
    ASSERT_EQ(g_Profiler.nodes.size(), 5u);
    const ProfileNode& step = g_Profiler.nodes[1];
    const ProfileNode& plain = g_Profiler.nodes[2];
    const ProfileNode& calling = g_Profiler.nodes[3];
    const ProfileNode& code = g_Profiler.nodes[4];
    EXPECT_EQ(step.time, uint64_t{CALLS} * 17) << "the caller's time is measured whole";
    EXPECT_EQ(plain.calls, uint64_t{CALLS});
    EXPECT_EQ(calling.calls, uint64_t{CALLS});
    // Some calls were timed, not all: their own time scales to every call.
    EXPECT_GT(plain.timedCalls, 0u);
    EXPECT_LT(plain.timedCalls, uint64_t{CALLS} / 4);
    EXPECT_EQ(plain.time, uint64_t{CALLS} * 10);
    // Code run by a built-in nests under it, timed at every call.
    EXPECT_EQ(calling.firstChild, 4);
    EXPECT_EQ(code.calls, uint64_t{CALLS});
    EXPECT_EQ(code.time, uint64_t{CALLS} * 5);
    EXPECT_NEAR(static_cast<double>(calling.time), CALLS * 7.0, CALLS * 7.0 * 0.05);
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
