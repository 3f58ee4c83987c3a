// The history feedback: a label and a disc per snapshot or restore, outside the release build only.

#include <gtest/gtest.h>

#include "GameNames.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using HistoryFeedbackTest = AppHarness;

constexpr int NO_INSTANCE = -4;
constexpr int DRAW_EVENT = 8;
constexpr double GREEN = 65280, RED = 255;

double Depth(const krl::Value& instance) { return instance.Member(krl::Field<"depth">).Real(); }

krl::Value Newest(int object)
{
    krl::Value newest = NO_INSTANCE;
    for (int n = 0;; ++n) {
        const krl::Value instance = krl::instance_find(object, n);
        if (instance == NO_INSTANCE)
            return newest;
        if (newest == NO_INSTANCE || instance.Real() > newest.Real())
            newest = instance;
    }
}

TEST_F(HistoryFeedbackTest, TheReleaseBuildShowsNothing)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(SaveState);
        EXPECT_FALSE(krl::instance_exists(qor::object::obj_undoredofeedback).Truthy());
        EXPECT_FALSE(krl::instance_exists(qor::object::obj_undoredofeedbackmouse).Truthy());
    }));
}

TEST_F(HistoryFeedbackTest, LabelsStackInFrontAndDiscsBloomAndGo)
{
    SetPublic(false);
    krl::Value disc;
    double lastSteps = 0;
    ExpectCleanRun(Run([&](int frame) {
        const int label = qor::object::obj_undoredofeedback;
        if (frame == 1) {
            // The start-up snapshot's label stayed in the first room.
            EXPECT_FALSE(krl::instance_exists(label).Truthy());
            g.set_historypos(7);
            krl::CallScript(HistoryFeedback);
            const krl::Value first = Newest(label);
            EXPECT_EQ(Depth(first), -40);
            EXPECT_EQ(first.Member("mytext").Text(), "7");
            EXPECT_EQ(first.Member("finalposy").Real(), 60);
            EXPECT_EQ(first.Member("color1").Real(), g.c_highlight());
            krl::CallScript(HistoryFeedback, 10, 300, 65280, 255, 250);
            const krl::Value second = Newest(label);
            EXPECT_EQ(Depth(second), -41);
            EXPECT_EQ(second.Member("color2").Real(), 255);
            EXPECT_EQ(second.Member(krl::Field<"y">).Real(), 300);
            disc = Newest(qor::object::obj_undoredofeedbackmouse);
            EXPECT_EQ(disc.Member("color1").Real(), 65280);
        }
        // Whether the disc's Step runs before or after the probe's in a frame, its state always
        // follows its own step count.
        if (frame > 1 && krl::instance_exists(disc).Truthy()) {
            const double steps = disc.Member("framecount").Real();
            EXPECT_EQ(disc.Member("size").Real(), 1 + 3 * steps);
            EXPECT_NEAR(disc.Member("myalpha").Real(), (10 - steps) / 10, 1e-9);
            lastSteps = steps;
            const krl::Value restoreLabel = Newest(label);
            EXPECT_NEAR(
                restoreLabel.Member(krl::Field<"x">).Real(), 10 + 0.4 * restoreLabel.Member("framecount").Real(), 1e-4);
        }
        return frame < 13;
    }));
    // Gone in the step in which it counted 11.
    EXPECT_GE(lastSteps, 9);
    EXPECT_LE(lastSteps, 10);
}

// Drawn in their own colours: a restore's label from green to red over its whole life, the disc over
// its ten steps; the alpha is restored after each.
TEST_F(HistoryFeedbackTest, TheColoursMergeOverTheLife)
{
    SetPublic(false);
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(HistoryFeedback, 10, 300, GREEN, RED, 250);
        const krl::Value label = Newest(qor::object::obj_undoredofeedback);
        const krl::Value disc = Newest(qor::object::obj_undoredofeedbackmouse);
        const auto drawnColour = [&](const krl::Value& instance, double steps) {
            instance.SetMember("framecount", steps);
            krl::With(instance, [] { krl::event_perform(DRAW_EVENT, 0); });
            EXPECT_EQ(krl::draw_get_alpha().Real(), 1);
            return krl::draw_get_colour().Real();
        };
        EXPECT_EQ(drawnColour(label, 0), GREEN);
        EXPECT_EQ(drawnColour(label, 700), krl::merge_colour(GREEN, RED, 0.5).Real());
        EXPECT_EQ(drawnColour(label, 1400), RED);
        EXPECT_EQ(drawnColour(disc, 0), GREEN);
        EXPECT_EQ(drawnColour(disc, 10), RED);
    }));
}

}  // namespace
