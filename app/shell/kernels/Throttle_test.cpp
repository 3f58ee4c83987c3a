// The frame rate picked from focus, input boxes, animations, held input and the resting mouse.

#include "shell/kernels/Throttle.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::shell;

// The four rates differ from one another, so a wrong branch shows up as a wrong number. Only the
// animation branch and the final fallback share 60.
constexpr FrameRates RATES{60, 120, 30, 5};

TEST(Throttle, TheFirstConditionThatHoldsDecides)
{
    const struct {
        const char* name;
        // Filled by position in the order focused, inputBoxOpen, flicker, animation,
        // buttonOrKeyHeld, mouseIdle. Reordering those bools would still compile but silently
        // change what the rows below mean.
        ThrottleState state;
        double rate;
    } cases[] = {
        {"no focus with a key held", {false, false, false, false, true, false}, 5},
        {"no focus with an input box", {false, true, false, false, false, true}, 5},
        {"an input box with the mouse idle", {true, true, false, false, false, true}, 120},
        {"flicker with a button held", {true, false, true, false, true, false}, 60},
        {"animation with a button held", {true, false, false, true, true, false}, 60},
        {"a button held", {true, false, false, false, true, true}, 120},
        {"idle", {true, false, false, false, false, true}, 30},
        {"otherwise", {true, false, false, false, false, false}, 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThrottleRate(c.state, RATES), c.rate) << c.name;
}

}  // namespace
