// The sprite limit and flicker switches keep each other consistent.

#include "oam/kernels/SpriteSwitches.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::oam;

TEST(SpriteSwitches, EachToggleAndWhatItDoesToTheOther)
{
    // limitToggle picks the function under test. The two numbers at the end are the moves reported
    // for the switches: the one clicked stays at 0, and the other moves only when its own setting
    // changed between off and on.
    const struct {
        const char* name;
        bool limitToggle;
        SpriteDisplay before, after;
        int limitSwitch, flickerSwitch;
    } cases[] = {
        {"limit on", true, {0, false}, {8, false}, 0, 0},
        {"limit off", true, {8, false}, {0, false}, 0, 0},
        {"limit off ends flicker and its switch goes back", true, {8, true}, {0, false}, 0, -1},
        {"any other limit counts as on", true, {5, false}, {0, false}, 0, 0},
        {"flicker on sets the limit and its switch", false, {0, false}, {8, true}, 1, 0},
        {"flicker on with the limit on", false, {8, false}, {8, true}, 0, 0},
        {"flicker off keeps the limit", false, {8, true}, {8, false}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The toggles change their argument through a reference and the table is const, so each
        // case works on a copy. {8, true} with the limit toggle ends as {0, false} and reports -1
        // for flicker.
        SpriteDisplay display = c.before;
        const SwitchMoves moves = c.limitToggle ? ToggleSpriteLimit(display) : ToggleFlicker(display);
        EXPECT_EQ(display.limit, c.after.limit);
        EXPECT_EQ(display.flicker, c.after.flicker);
        EXPECT_EQ(moves.limitSwitch, c.limitSwitch);
        EXPECT_EQ(moves.flickerSwitch, c.flickerSwitch);
    }
}

}  // namespace
