// The emphasis factors: what each emphasis value does to the three channels, and values outside 0-7.

#include "palette/kernels/Emphasis.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::palette;

TEST(EmphasisFactors, EmphasisedChannelsStayAboveTheOthers)
{
    // Values 0 and 7 are left out because they have no pair of an emphasised and a plain channel,
    // so the inner check would never run.
    for (int emphasis = 1; emphasis < 7; ++emphasis) {
        SCOPED_TRACE(emphasis);
        const ChannelFactors factors = EmphasisFactors(emphasis);
        const double channels[] = {factors.red, factors.green, factors.blue};
        // Bit 2 red, bit 1 green, bit 0 blue.
        const bool emphasised[] = {(emphasis & 4) != 0, (emphasis & 2) != 0, (emphasis & 1) != 0};
        for (int up = 0; up < 3; ++up) {
            for (int down = 0; down < 3; ++down) {
                // For emphasis 5, red (1.023) and blue (0.979) must each exceed green (0.708); two
                // emphasised channels are not compared with each other.
                if (emphasised[up] && !emphasised[down]) {
                    EXPECT_GT(channels[up], channels[down]) << up << " over " << down;
                }
            }
        }
    }
}

TEST(EmphasisFactors, NoneLeavesTheColourAndAllThreeDimItEvenly)
{
    const ChannelFactors none = EmphasisFactors(0);
    EXPECT_EQ(none.red, 1.0);
    EXPECT_EQ(none.green, 1.0);
    EXPECT_EQ(none.blue, 1.0);
    const ChannelFactors all = EmphasisFactors(7);
    EXPECT_EQ(all.red, all.green);
    EXPECT_EQ(all.green, all.blue);
    // Row 7 holds 0.75 three times, so exact equality is fine above, and the result is darker than
    // the unchanged colour.
    EXPECT_LT(all.red, 1.0);
    EXPECT_EQ(EmphasisFactors(4).red, 1.239);
}

TEST(EmphasisFactors, ValuesOutsideTheRegisterBitsLeaveTheColour)
{
    // -1 and 8 are the nearest values outside the range, the others the ends of int. The lowest is
    // written as a subtraction because 2147483648 does not fit an int literal.
    for (const int bad : {-1, 8, -2147483647 - 1, 2147483647}) {
        const ChannelFactors factors = EmphasisFactors(bad);
        EXPECT_EQ(factors.red, 1.0) << bad;
        EXPECT_EQ(factors.green, 1.0) << bad;
        EXPECT_EQ(factors.blue, 1.0) << bad;
    }
}

}  // namespace
