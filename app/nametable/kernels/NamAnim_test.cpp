// The nametable switch's steps and bits, and the animation clock run over many steps.

#include "nametable/kernels/NamAnim.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::nametable;

TEST(NextNametable, StepsWrapsAndResets)
{
    const struct {
        int active;
        bool right, reset;
        int next;
    } cases[] = {
        {0, false, false, 1},
        {2, false, false, 3},
        {3, false, false, 0},
        {1, true, false, 0},
        {0, true, false, 3},
        {2, false, true, 0},
        {2, true, true, 3},
        {0, true, true, 3},
    };
    // The inputs are printed on a failure because all the cases share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(NextNametable(c.active, c.right, c.reset), c.next) << c.active << c.right << c.reset;
}

TEST(WithBaseNametable, OnlyTheTwoLowBitsChange)
{
    EXPECT_EQ(WithBaseNametable(0b10010011, 0), 0b10010000);
    EXPECT_EQ(WithBaseNametable(0b10010000, 3), 0b10010011);
    // Clearing bits 0-1 of 0xFF leaves 0xFC, and base 2 makes it 0xFE.
    EXPECT_EQ(WithBaseNametable(0xFF, 2), 0xFE);
    EXPECT_EQ(WithBaseNametable(0, 1), 1);
}

// The steps (1-based) at which the clock moves the nametable on, over `steps` steps.
std::vector<int> Advances(bool running, double timer, double delay, bool capturing, int steps)
{
    std::vector<int> at;
    for (int step = 1; step <= steps; ++step) {
        const AnimStep next = AnimClockStep(running, timer, delay, capturing);
        // The returned count must go into the next step; without it the clock would start from the
        // same count each time.
        timer = next.timer;
        if (next.advance)
            at.push_back(step);
    }
    return at;
}

TEST(AnimClockStep, AdvancesEveryDelayStepsOrEveryStepWhileCapturing)
{
    EXPECT_EQ(Advances(true, 0, 10, false, 30), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(Advances(false, 4, 10, false, 30), std::vector<int>{});
    EXPECT_EQ(Advances(true, 0, 10, true, 3), (std::vector<int>{1, 2, 3}));
    // The first step counts 7 to 8, short of the delay of 10, but while capturing a count of 1 is
    // enough.
    EXPECT_EQ(Advances(true, 7, 10, true, 2), (std::vector<int>{1, 2}));
    // The count runs 8, 9, 10 and advances on step 3; the two steps left only bring it from 0 to
    // 2.
    EXPECT_EQ(Advances(true, 7, 10, false, 5), (std::vector<int>{3}));
}

TEST(AnimClockStep, OffKeepsTheCount)
{
    // A stopped clock returns before the capture rule is looked at, so capturing can't move it.
    const AnimStep step = AnimClockStep(false, 6, 10, true);
    EXPECT_EQ(step.timer, 6);
    EXPECT_FALSE(step.advance);
}

}  // namespace
