// The debug overlay's autosave clock text.

#include <gtest/gtest.h>

#include <limits>

#include "ui/kernels/DebugClock.h"

namespace {

TEST(DebugClock, DigitsCutTowardsZero)
{
    // At 599.99 the last digit is cut from 9.99; rounded, it would print as 10 and give 09:510.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"}, {59.9, "00:59"}, {60, "01:00"}, {599.99, "09:59"}, {754.3, "12:34"}, {6000, "100:00"},
        {std::numeric_limits<double>::infinity(), "--:--"},  // no digit means anything
    };
    for (const auto& c : cases)
        EXPECT_EQ(qor::ui::DebugClockText(c.seconds), c.text) << c.seconds;
}

TEST(DebugClock, RowsAreNinePixelsApart)
{
    // Row 1 sits on the top itself, so row 27 is 26 steps down.
    EXPECT_EQ(qor::ui::DebugRowY(42, 1), 42);
    EXPECT_EQ(qor::ui::DebugRowY(42, 27), 42 + 234);
}

}  // namespace
