// Which rounds of polls leave SDL's pump out, on a clock of the test's own.

#include "platform/sdl/quiet_pumps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {
namespace {

constexpr std::uint64_t SETTLE = QuietPumps::SETTLE_MS;
constexpr std::uint64_t LONGEST = QuietPumps::LONGEST_UNPUMPED_MS;

// A round of polls at a time in milliseconds, and what it saw.
struct Frame {
    // Times within a case must not go backwards: the unsigned subtraction in MustPump would wrap.
    std::uint64_t at;
    WaitSaw saw;
};

constexpr WaitSaw QUIET = WaitSaw::Nothing;
constexpr WaitSaw INPUT = WaitSaw::Input;
constexpr WaitSaw PROPERTIES = WaitSaw::PropertyChanges;

struct Case {
    const char* name;
    std::vector<Frame> frames;
    std::vector<bool> pumps;  // whether each frame's round pumped
};

// Each case plays its frames through one QuietPumps, since an answer depends on the pumps and
// input before it. With the settling time of 250, the second case pumps at 210, 245 and 250,
// because the pump before each of these came earlier than 250. At 280 the last pump is the one at
// 250, so the round is left out.
TEST(QuietPumps, LeavesThePumpOutOnlyAfterQuietWaitsOnceARoundPumpedTheSettlingTimeAfterInput)
{
    const Case cases[] = {
        {"a round that saw input pumps", {{SETTLE + 100, INPUT}}, {true}},
        {"quiet rounds pump until one pumps the settling time after the start",
            {{SETTLE - 40, QUIET}, {SETTLE - 5, QUIET}, {SETTLE, QUIET}, {SETTLE + 30, QUIET}},
            {true, true, true, false}},
        {"input after quiet rounds pumps, and so do quiet rounds until the settling time is over",
            {{SETTLE, QUIET}, {SETTLE + 30, QUIET}, {SETTLE + 60, INPUT}, {SETTLE + 90, QUIET}, {2 * SETTLE + 60, QUIET},
                {2 * SETTLE + 90, QUIET}},
            {true, false, true, true, true, false}},
        {"at a low frame rate a pump still comes the settling time after the input",
            {{400, INPUT}, {400 + SETTLE + 100, QUIET}, {400 + 2 * SETTLE + 200, QUIET}}, {true, true, false}},
        {"property changes pump without starting the settling time again",
            {{SETTLE, QUIET}, {SETTLE + 30, PROPERTIES}, {SETTLE + 60, QUIET}}, {true, true, false}},
        {"a pump runs at least once a second",
            {{SETTLE, QUIET}, {SETTLE + 30, QUIET}, {SETTLE + LONGEST - 1, QUIET}, {SETTLE + LONGEST, QUIET},
                {SETTLE + LONGEST + 30, QUIET}},
            {true, false, false, true, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QuietPumps pumps;
        // Input at time 0 starts the settling time, so the first pump that can end it comes at
        // SETTLE.
        ASSERT_TRUE(pumps.MustPump(INPUT, 0));
        std::vector<bool> pumped;
        for (const Frame& frame : test.frames) {
            pumped.push_back(pumps.MustPump(frame.saw, frame.at));
        }
        // Comparing whole vectors also fails a case whose frames and expected answers differ in
        // number.
        EXPECT_EQ(pumped, test.pumps);
    }
}

}  // namespace
}  // namespace platform::sdl
