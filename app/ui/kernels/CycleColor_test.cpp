// The cycling colour's channels.

#include <gtest/gtest.h>

#include "ui/kernels/CycleColor.h"

namespace {

using qor::ui::CycleChannels;
using qor::ui::Rgb;

TEST(CycleColor, ChannelsAtTheFirstFrames)
{
    EXPECT_EQ(CycleChannels(30, 0), (Rgb{0, 85, 170}));
    EXPECT_EQ(CycleChannels(30, 1), (Rgb{30, 115, 200}));
    // Past the top of its wave a channel falls again: blue peaks at frame 2.83, so at frame 3 it is
    // 30 x (17 - 8.67), truncated.
    EXPECT_EQ(CycleChannels(30, 3).blue, 249);
    EXPECT_EQ(CycleChannels(30, 8.5).red, 255);
}

// The phases are thirds of a frame count in floating point, so a channel one period later may
// truncate to one level less.
void ExpectSameColour(const Rgb& a, const Rgb& b, double speed, double time)
{
    EXPECT_NEAR(a.red, b.red, 1) << speed << " " << time;
    EXPECT_NEAR(a.green, b.green, 1) << speed << " " << time;
    EXPECT_NEAR(a.blue, b.blue, 1) << speed << " " << time;
}

TEST(CycleColor, ThePeriodIs510OverTheSpeed)
{
    struct Case {
        double speed, period;
    };
    for (const Case c : {Case{30, 17}, Case{24, 21.25}}) {
        for (const double time : {0.0, 1.0, 5.5, 9.0}) {
            ExpectSameColour(CycleChannels(c.speed, time), CycleChannels(c.speed, time + c.period), c.speed, time);
            ExpectSameColour(CycleChannels(c.speed, time), CycleChannels(c.speed, time + 3 * c.period), c.speed, time);
        }
        // Half a period on, red has climbed to its top.
        EXPECT_EQ(CycleChannels(c.speed, c.period / 2).red, 255) << c.speed;
    }
}

}  // namespace
