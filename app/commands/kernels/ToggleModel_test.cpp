/*
 * Checks the setting cycles by value, including starting values outside each cycle.
 */
#include "commands/kernels/ToggleModel.h"

#include <gtest/gtest.h>

namespace qor::commands {
namespace {

TEST(ToggleModel, EachCycleStepsAndWraps)
{
    struct Case {
        const char* name;
        // A function pointer lets one table cover the four cycles that take and return a double;
        // NextPenSize needs a maximum too, so it has its own test.
        double (*next)(double);
        double before, after;
    };
    const Case cases[] = {
        {"grid missing", NextGrid, -1, 0},
        {"grid off", NextGrid, 0, 1},
        {"grid on", NextGrid, 1, 0},
        {"grid default", NextGrid, 2, 0},
        {"tooltips 0", NextTooltipMode, 0, 1},
        {"tooltips 1", NextTooltipMode, 1, 2},
        {"tooltips 2", NextTooltipMode, 2, 0},
        {"aspect 0", NextAspect, 0, 1},
        {"aspect 1", NextAspect, 1, 2},
        {"aspect 2", NextAspect, 2, 0},
        {"theme 0", NextTheme, 0, 1},
        {"theme 1", NextTheme, 1, 0},
        {"theme 2", NextTheme, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.next(c.before), c.after) << c.name;
}

TEST(ToggleModel, ThePenSizeDoublesWrapsAndComesBackIntoRange)
{
    struct Case {
        double before, after;
    };
    // With 256 as the maximum, 128 may still double but 200 wraps to 1. Zero would stay 0 when
    // doubled, so only the clamp brings it to 1.
    const Case cases[] = {{1, 2}, {128, 256}, {256, 1}, {3, 6}, {0, 1}, {-4, 1}, {200, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(NextPenSize(c.before, 256), c.after) << c.before;
}

}  // namespace
}  // namespace qor::commands
