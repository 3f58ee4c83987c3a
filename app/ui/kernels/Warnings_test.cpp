// The warning popups' close contexts and the drift of their text colour.

#include <gtest/gtest.h>

#include "ui/kernels/Warnings.h"

namespace {

using qor::ui::Drift;
using qor::ui::DriftChannel;
using qor::ui::WarningClosesAt;
using qor::ui::WarningKind;

TEST(Warnings, ACloseClickCountsOnlyInTheMembersContexts)
{
    // The rows differ only at context 2, which closes the plain warning but neither error popup.
    const struct {
        WarningKind kind;
        bool closes[9];  // by mouse context 0-8
    } cases[] = {
        {WarningKind::Warning, {true, false, true, false, false, false, true, false, false}},
        {WarningKind::Not8x8Mode, {true, false, false, false, false, false, true, false, false}},
        {WarningKind::MisalignedSprite, {true, false, false, false, false, false, true, false, false}},
    };
    for (const auto& c : cases)
        for (int context = 0; context < 9; ++context)
            EXPECT_EQ(WarningClosesAt(c.kind, context), c.closes[context])
                << static_cast<int>(c.kind) << " context " << context;
    // A negative context is in no member's list, so it must not count as a click.
    EXPECT_FALSE(WarningClosesAt(WarningKind::Warning, -1));
}

// Red starts below the low limit of 50 and must climb through it at 0.2 a step, neither set to
// 50.2 nor turned on the way: 249 steps give about 49.8, and the 250th about 50, still rising.
TEST(Warnings, RedClimbsToTheLowTurnInTwoHundredAndFiftySteps)
{
    DriftChannel red{0, 1};
    for (int step = 0; step < 249; ++step)
        red = Drift(red);
    EXPECT_LT(red.value, 50);
    red = Drift(red);
    EXPECT_NEAR(red.value, 50, 1e-9);
    EXPECT_EQ(red.direction, 1);
}

TEST(Warnings, AChannelTurnsJustInsideEitherLimit)
{
    // From 199.9 a step up would reach 200.1, past 200, so the channel is set one step inside, at
    // 199.8, and turns; 50.1 going down mirrors this at 50.2.
    const struct {
        DriftChannel before, after;
    } cases[] = {
        {{199.9, 1}, {199.8, -1}},
        {{100, 1}, {100.2, 1}},
        {{100, -1}, {99.8, -1}},
        {{50.1, -1}, {50.2, 1}},
    };
    for (const auto& c : cases) {
        const DriftChannel after = Drift(c.before);
        // Steps of 0.2 are inexact in binary, so values need a tolerance; directions are exactly 1
        // or -1.
        EXPECT_NEAR(after.value, c.after.value, 1e-9) << c.before.value;
        EXPECT_EQ(after.direction, c.after.direction) << c.before.value;
    }
    // Once inside the range, it stays inside at the end of every step.
    DriftChannel blue{160, 1};
    // The climb from 160 takes about 200 steps and a full sweep about 750, so 5000 steps meet both
    // limits several times.
    for (int step = 0; step < 5000; ++step) {
        blue = Drift(blue);
        ASSERT_GE(blue.value, 50) << step;
        ASSERT_LE(blue.value, 200) << step;
    }
}

}  // namespace
