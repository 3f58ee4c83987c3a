/*
 * Checks both rules on plain values: the edit switches through a table of states and flips, the
 * direction by feeding each answer back in as the next input.
 */
#include "commands/kernels/DrawToggles.h"

#include <gtest/gtest.h>

namespace qor::commands {
namespace {

TEST(ToggleDrawSwitch, OneOfTheTwoEditSwitchesStaysOn)
{
    struct Case {
        DrawSwitches before;
        DrawSwitch flipped;
        DrawSwitches after;
        bool otherMoved;
    };
    // Both flips from each of the three states with a switch on; both off is no starting state.
    const Case cases[] = {
        {{true, true}, DrawSwitch::Attrs, {false, true}, false},
        {{false, true}, DrawSwitch::Attrs, {true, true}, false},
        {{true, false}, DrawSwitch::Attrs, {false, true}, true},
        {{true, true}, DrawSwitch::Pixels, {true, false}, false},
        {{false, true}, DrawSwitch::Pixels, {true, false}, true},
        {{true, false}, DrawSwitch::Pixels, {true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.attrs << c.before.pixels << (c.flipped == DrawSwitch::Attrs));
        // The function changes its argument in place, so it gets a copy of the constant row.
        DrawSwitches switches = c.before;
        EXPECT_EQ(ToggleDrawSwitch(switches, c.flipped), c.otherMoved);
        EXPECT_EQ(switches.attrs, c.after.attrs);
        EXPECT_EQ(switches.pixels, c.after.pixels);
    }
}

TEST(NextPlacerDirection, CyclesFromOffThroughTheFourDirections)
{
    // Starting at 1 puts the wrap from 4 to 0 inside the run and ends on the restart at 1.
    double direction = 1;
    const double expected[] = {2, 3, 4, 0, 1};
    for (const double next : expected) {
        direction = NextPlacerDirection(direction);
        EXPECT_EQ(direction, next);
    }
    // A value outside the cycle is increased and wraps once past the top.
    EXPECT_EQ(NextPlacerDirection(7), 0);
    EXPECT_EQ(NextPlacerDirection(-3), -2);
}

}  // namespace
}  // namespace qor::commands
