// The on-screen log's fade and the frame that removes a message.

#include <gtest/gtest.h>

#include "ui/kernels/LogTimer.h"

namespace {

using qor::ui::AdvanceLog;

TEST(LogTimer, FadesOverTheLastSixthAndRemovesOnlyPastTheTime)
{
    // `timer` and `frame` go in and the other numbers are expected back. At 4 seconds the limit is
    // 4000000, so a timer of 3500000 gives 6 - 5.25 = 0.75.
    const struct {
        const char* name;
        double timer, frame;
        double alpha, after;
        bool remove;
    } cases[] = {
        {"fresh message", 0, 16000, 1, 16000, false},
        {"five sixths in, still opaque", 3333333, 0, 1, 3333333, false},
        {"fading", 3500000, 16000, 0.75, 3516000, false},
        {"exactly at the time stays", 3984000, 16000, 0.024, 4000000, false},
        {"the next positive time removes it", 4000000, 1, 0, 0, true},
        {"a frame of no time keeps it", 4000000, 0, 0, 4000000, false},
        {"a long frame removes one and restarts at 0", 100, 60000000, 1, 0, true},
    };
    // The timers are whole microseconds, which a double holds exactly, so they are compared for
    // equality; the alpha comes from a division and needs a tolerance.
    for (const auto& c : cases) {
        const qor::ui::LogFrame frame = AdvanceLog(c.timer, c.frame, 4);
        EXPECT_NEAR(frame.alpha, c.alpha, 1e-9) << c.name;
        EXPECT_EQ(frame.timer, c.after) << c.name;
        EXPECT_EQ(frame.remove, c.remove) << c.name;
    }
}

TEST(LogTimer, TheDisplayTimeScalesTheFade)
{
    // The same 0.75 comes at half the time: 6 - 6 * 1750000 / 2000000.
    EXPECT_NEAR(AdvanceLog(1750000, 0, 2).alpha, 0.75, 1e-9);
    EXPECT_TRUE(AdvanceLog(1999999, 2, 2).remove);
}

}  // namespace
