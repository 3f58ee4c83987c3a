// Which rounds of polls leave SDL's pump out, on a clock of the test's own.

#include "platform/sdl/quiet_pumps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {
namespace {

constexpr std::uint64_t SETTLE = QuietPumps::SETTLE_MS;
constexpr std::uint64_t LONGEST = QuietPumps::LONGEST_UNPUMPED_MS;

// One wait and the round of polls after it, at a time in milliseconds.
struct Frame {
    std::uint64_t at;
    bool quiet;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
    std::vector<bool> pumps;  // whether each frame's round pumped
};

TEST(QuietPumps, LeavesThePumpOutOnlyAfterQuietWaitsOnceARoundPumpedTheSettlingTimeAfterInput)
{
    const Case cases[] = {
        {"a busy wait pumps", {{SETTLE + 100, false}}, {true}},
        {"quiet waits pump until one pumps the settling time after the start",
            {{SETTLE - 40, true}, {SETTLE - 5, true}, {SETTLE, true}, {SETTLE + 30, true}},
            {true, true, true, false}},
        {"input after quiet frames pumps, and so do quiet frames until the settling time is over",
            {{SETTLE, true}, {SETTLE + 30, true}, {SETTLE + 60, false}, {SETTLE + 90, true}, {2 * SETTLE + 60, true},
                {2 * SETTLE + 90, true}},
            {true, false, true, true, true, false}},
        {"at a low frame rate a pump still comes the settling time after the input",
            {{400, false}, {400 + SETTLE + 100, true}, {400 + 2 * SETTLE + 200, true}}, {true, true, false}},
        {"a pump runs at least once a second",
            {{SETTLE, true}, {SETTLE + 30, true}, {SETTLE + LONGEST - 1, true}, {SETTLE + LONGEST, true},
                {SETTLE + LONGEST + 30, true}},
            {true, false, false, true, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QuietPumps pumps;
        // The first round of a run, with no wait before it.
        ASSERT_TRUE(pumps.MustPump(0));
        std::vector<bool> pumped;
        for (const Frame& frame : test.frames) {
            pumps.WaitEnded(frame.quiet);
            pumped.push_back(pumps.MustPump(frame.at));
        }
        EXPECT_EQ(pumped, test.pumps);
    }
}

// Rounds of polls that no wait came before (a frame with no time left to sleep, a dialog's message
// loop) pump, and count as input: the quiet rounds after them pump until the settling time is over.
TEST(QuietPumps, OnlyTheRoundRightAfterAQuietWaitLeavesThePumpOut)
{
    QuietPumps pumps;
    ASSERT_TRUE(pumps.MustPump(0));
    pumps.WaitEnded(true);
    ASSERT_TRUE(pumps.MustPump(SETTLE));
    pumps.WaitEnded(true);
    EXPECT_FALSE(pumps.MustPump(SETTLE + 30));
    EXPECT_TRUE(pumps.MustPump(SETTLE + 30));
    pumps.WaitEnded(true);
    EXPECT_TRUE(pumps.MustPump(SETTLE + 60));
}

}  // namespace
}  // namespace platform::sdl
