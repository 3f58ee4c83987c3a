// The profiler's report: its header, the merged entries and their per-frame and per-call figures.

#include <gtest/gtest.h>

#include <string>

#include "Files/Profiler/Profiler.h"
#include "Files/Profiler/Profiler_Dump.h"
#include "Host/Timing.h"

namespace {

// Starts above 0 because the profiler reads a frameStart of 0 as no earlier frame. Only the test
// advances it, so clock readings cost nothing and the overhead stays 0.
int64_t s_now = 1000;
const TimingClock TEST_CLOCK = {[] { return s_now; }, [](int64_t microseconds) { s_now += microseconds; }};

class ProfilerDump : public ::testing::Test {
protected:
    void SetUp() override { Timing_SetClock(&TEST_CLOCK); }
    void TearDown() override
    {
        // The profiler state is global, so it is wiped here to keep one test's nodes and totals
        // out of the next.
        Profiler_Free();
        Timing_SetClock(nullptr);
    }
};

TEST_F(ProfilerDump, TheReportMergesPathsAndGivesTimesPerFrameAndPerCall)
{
    // Naming a dump file enables profiling by itself, and the interval of 0 keeps
    // Profiler_EndFrame from asking for a dump.
    Profiler_Init("profile.txt", 0, false);
    // 100 frames; code unit 3 runs once a frame from two places, 500 microseconds a run.
    for (int frame = 0; frame < 100; ++frame) {
        Profiler_BeginFrame();
        // Each marker gets 50 of the 100 frames, which puts the code unit under two parents.
        const int marker = frame % 2 == 0 ? PROFILE_HANDLE_STEP : PROFILE_HANDLE_ALARM;
        Profiler_Push(PROFILE_MARKER, marker);
        Profiler_Push(PROFILE_CODE, 3);
        s_now += 500;
        Profiler_Pop();
        Profiler_Pop();
        // This time lies outside both samples and counts for the frame alone: 100 * 600
        // microseconds make the 60 ms total.
        s_now += 100;
        Profiler_EndFrame();
    }
    const std::string report = Profiler_Report("game.win", 0);
    const std::string expectedHead = "game.win (Win32)\n\n"
                                     "Frame Count:                   100\n"
                                     "Frame total ms:                60\n"
                                     "Average frame time(ms):        0.60\n"
                                     "Average step time(ms):         0.00\n"
                                     "\n"
                                     "CALL                                               MS/FRAME     MS/CALL      CALLS/FRAME\n";
    ASSERT_EQ(report.substr(0, expectedHead.size()), expectedHead);
    // One merged entry for the code unit (its name unknown here), then the two markers.
    EXPECT_NE(report.find("<?>                                                0.500        0.500        1.000\n"),
        std::string::npos)
        << report;
    // 50 runs of 500 microseconds are 25 ms: 0.250 a frame, 0.500 a call, half a call a frame.
    EXPECT_NE(report.find("[HandleStep]                                       0.250        0.500        0.500\n"),
        std::string::npos)
        << report;
    // The code unit's 50 ms sort ahead of the marker's 25 ms.
    EXPECT_LT(report.find("<?>"), report.find("[HandleStep]"));
}

TEST_F(ProfilerDump, ANameWithoutAFolderLiesInTheSaveArea)
{
    EXPECT_EQ(Profiler_ResolveDumpFile("/tmp/vornalt/profile.txt"), "/tmp/vornalt/profile.txt");
    const std::string bare = Profiler_ResolveDumpFile("profile.txt");
    EXPECT_NE(bare, "profile.txt");
    // The last 12 characters are the slash and the 11-character file name.
    EXPECT_EQ(bare.substr(bare.size() - 12), "/profile.txt");
}

}  // namespace
