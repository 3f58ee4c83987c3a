// The window's own handling: the frame rate chosen each frame, minimise after the button's release,
// the title-bar drag, maximise, and the exit without changes.

#include <gtest/gtest.h>

#include "Files/Window/Run_Window.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using WindowHandling = AppHarness;

// Reads back the rate that QorThrottle last set.
double FrameRate() { return krl::game_get_speed(0, 0).Real(); }

// Writes the globals that the window scripts read in place of the real mouse. Only the left button
// is covered, and the three states are independent, so a caller must pass a combination that makes
// sense.
void SetMouseButtons(bool held, bool pressed, bool released)
{
    krl::SetGlobal<"MouseCheckL">(held);
    krl::SetGlobal<"MouseCheckPressL">(pressed);
    krl::SetGlobal<"MouseCheckReleaseL">(released);
}

TEST_F(WindowHandling, TheFrameRateFollowsFocusInputBoxesAnimationsHeldInputAndRest)
{
    // The rows are in order of precedence, and the first three each add a condition that would
    // give another rate if it won: a held button alone gives 120, but lost focus brings it to 5
    // and flicker to 60.
    const struct {
        const char* name;
        bool focused;
        bool inputBox;
        double flicker;
        bool buttonHeld;
        bool idle;
        double rate;
    } cases[] = {
        {"no focus with a button held", false, false, 0, true, false, 5},
        {"an input box with the mouse idle", true, true, 0, false, true, 120},
        {"flicker with a button held", true, false, 1, true, false, 60},
        {"a button held", true, false, 0, true, false, 120},
        {"idle", true, false, 0, false, true, 30},
        {"otherwise", true, false, 0, false, false, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a run of its own, because focus is only ever switched on and the input box
        // is never removed; in a shared run both would carry over to later rows.
        ExpectCleanRun(RunInFrame([&] {
            if (c.focused)
                Window_State().focused = true;
            if (c.inputBox)
                krl::instance_create_depth(0, 0, 0, qor::object::obj_input_box);
            g.set_flickermode(c.flicker);
            g.set_mouseidle(c.idle);
            krl::SetGlobal<"MouseCheckL">(c.buttonHeld);
            krl::CallScript(QorThrottle);
            EXPECT_EQ(FrameRate(), c.rate);
        }));
    }
}

TEST_F(WindowHandling, MinimiseWaitsForTheLeftButtonsRelease)
{
    ExpectCleanRun(RunInFrame([] {
        // The command only notes the request; QorMinimize carries it out once the button is up.
        krl::CallScript(BtScrMinimize);
        SetMouseButtons(true, false, false);
        EXPECT_FALSE(krl::CallScript(QorMinimize).Truthy());
        EXPECT_EQ(Window_Handle()->State(), platform::WindowState::Normal);
        SetMouseButtons(false, false, true);
        EXPECT_TRUE(krl::CallScript(QorMinimize).Truthy());
        EXPECT_EQ(Window_Handle()->State(), platform::WindowState::Minimised);
        EXPECT_FALSE(g.bufferminimize());
        // The request was used up by the call before, so a later frame doesn't minimise the window
        // again.
        EXPECT_FALSE(krl::CallScript(QorMinimize).Truthy());
    }));
}

TEST_F(WindowHandling, OnlyTheMinimiseCommandIsCarriedOut)
{
    ExpectCleanRun(RunInFrame([] {
        // The result tells whether the command was carried out: 0 for this one, 1 for the number
        // that QorMinimize sends.
        EXPECT_EQ(krl::window_command_run(0xF030).Real(), 0);
        EXPECT_EQ(Window_Handle()->State(), platform::WindowState::Normal);
        EXPECT_EQ(krl::window_command_run(0xF020).Real(), 1);
        EXPECT_EQ(Window_Handle()->State(), platform::WindowState::Minimised);
    }));
}

TEST_F(WindowHandling, APressOnTheTitleBarsLastColumnDragsAndItsReleaseAsksForOneSave)
{
    ExpectCleanRun(RunInFrame([] {
        // The pointer rests at the surface's corner: the drag area ends right there.
        g.set_handleright(krl::device_mouse_x(0).Real());
        // Both states are needed: the press starts the drag, and QorDrag ends it in the same call
        // unless the button also counts as held.
        SetMouseButtons(true, true, false);
        EXPECT_TRUE(krl::CallScript(QorDrag).Truthy());
        EXPECT_TRUE(g.dragging());
        EXPECT_FALSE(g.settingssave());
        EXPECT_EQ(g.idex(), krl::window_get_x().Real());
        // QorDrag looks at the release before it clears the drag, so the save is requested
        // although the call itself no longer moves the window and returns false.
        SetMouseButtons(false, false, true);
        EXPECT_FALSE(krl::CallScript(QorDrag).Truthy());
        EXPECT_FALSE(g.dragging());
        EXPECT_TRUE(g.settingssave());
        // A press left of the area's start or with a popup open starts nothing.
        g.set_settingssave(false);
        // No pointer position can be both at least 0 and at most -1, so the press finds no drag
        // area.
        g.set_handleright(-1);
        SetMouseButtons(true, true, false);
        EXPECT_FALSE(krl::CallScript(QorDrag).Truthy());
        // The area is wide again, which leaves the popup as the only thing that can stop the drag.
        g.set_handleright(640);
        g.set_popup(true);
        EXPECT_FALSE(krl::CallScript(QorDrag).Truthy());
        EXPECT_FALSE(g.dragging());
    }));
}

TEST_F(WindowHandling, MaximiseTakesTheLargestZoomThatFits)
{
    SetDisplay(1920, 1080);
    ExpectCleanRun(Run([](int frame) {
        // Starts from a window of zoom 1, so that maximising has something to enlarge. The frames
        // in between give the window time to take its new size.
        if (frame == 3) {
            g.set_zoom(1);
            krl::CallScript(ScreenConfig, true);
        }
        if (frame == 6) {
            EXPECT_EQ(krl::window_get_width().Real(), 640);
            // The zoom changes within this call, while the window's width is checked a frame
            // later: 640 * 2 = 1280.
            krl::CallScript(BtScrMaximize);
            // Zoom 3 would fill the display's height and leave no room for the window's frame.
            EXPECT_EQ(g.zoom(), 2);
            EXPECT_TRUE(g.surfneedsupdate(2).Truthy());
        }
        if (frame == 7) {
            EXPECT_EQ(krl::window_get_width().Real(), 1280);
        }
        // Returning false ends the run, here after frame 7.
        return frame < 7;
    }));
}

TEST_F(WindowHandling, AnExitWithoutChangesLeavesTheCleanMarkerAndAsksNothing)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_qorunsaved(false);
        krl::CallScript(BtScrFileExit);
        EXPECT_TRUE(g.propergameend());
    }));
    // Read after the run has ended. The marker is a single zero byte, built by count because the
    // literal "\0" would convert to an empty string.
    EXPECT_EQ(SaveFile("crashhandler.bin"), std::string(1, '\0'));
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(WindowHandling, AHeadlessRunEndsWithTheCleanMarker)
{
    // The run stops at its first frame without the exit command being called, and the marker must
    // be written all the same.
    Run([](int) { return false; }, {"-headless"});
    EXPECT_EQ(SaveFile("crashhandler.bin"), std::string(1, '\0'));
}

}  // namespace
