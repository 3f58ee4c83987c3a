// The window on its display: its size one step after a configuration, its centring and the position
// remembered for it, the caption, and the virtual surface the frames draw on.

#include <gtest/gtest.h>

#include <filesystem>

#include "Files/Window/Run_Window.h"
#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Screen = AppHarness;

double WindowX() { return krl::window_get_x().Real(); }
double WindowWidth() { return krl::window_get_width().Real(); }
double WindowHeight() { return krl::window_get_height().Real(); }

// The first window is the largest that fits with room for a frame, and centred.
TEST_F(Screen, TheFirstWindowFitsTheDisplayWithItsFrameAndIsCentredTwoFramesIn)
{
    const struct {
        int width, height;
        double zoom;
    } displays[] = {{1920, 1080, 2}, {1920, 1200, 3}, {1366, 768, 2}, {1024, 768, 1}, {600, 300, 1}};
    for (const auto& d : displays) {
        SCOPED_TRACE(std::to_string(d.width) + " x " + std::to_string(d.height));
        SetDisplay(d.width, d.height);
        // Each display is a first start: no zoom kept from the one before.
        std::filesystem::remove(root + "/save/preferences.dat");
        ExpectCleanRun(Run([&](int frame) {
            if (frame == 1) {
                EXPECT_EQ(g.zoom(), d.zoom);
                EXPECT_EQ(WindowWidth(), 640 * d.zoom);
                EXPECT_EQ(WindowHeight(), 360 * d.zoom);
                EXPECT_EQ(krl::display_get_gui_width().Real(), 640 * d.zoom);
            }
            if (frame == 2) {
                EXPECT_EQ(g.idex(), (d.width - 640 * d.zoom) / 2);
                EXPECT_EQ(g.idey(), (d.height - 360 * d.zoom) / 2);
                EXPECT_EQ(WindowX(), g.idex());
            }
            return frame < 3;
        }));
        // The centring asked for the preferences to keep the place: zoom, x and y.
        EXPECT_NE(SaveFile("preferences.dat"), "");
    }
}

TEST_F(Screen, ALargerZoomReachesTheWindowOneStepLaterAndTheCentringOneAfter)
{
    SetDisplay(1920, 1200);
    ExpectCleanRun(Run([](int frame) {
        if (frame == 3) {
            g.set_zoom(2);
            krl::CallScript(ScreenConfig, true);
            // The GUI layer at once, the window not yet.
            EXPECT_EQ(krl::display_get_gui_width().Real(), 1280);
            EXPECT_EQ(WindowWidth(), 1920);
        }
        if (frame == 4) {
            EXPECT_EQ(WindowWidth(), 1280);
            EXPECT_EQ(WindowHeight(), 720);
        }
        if (frame == 5) {
            EXPECT_EQ(WindowX(), 320);
            EXPECT_EQ(g.idex(), 320);
            EXPECT_EQ(g.idey(), 240);
        }
        return frame < 5;
    }));
}

TEST_F(Screen, TheRememberedPlaceIsOneDisplayTowardsTheMouse)
{
    SetDisplay(1920, 1080);
    ExpectCleanRun(Run([](int frame) {
        if (frame == 3) {
            g.set_zoom(2);
            krl::CallScript(ScreenConfig, true);
            // As if the mouse had been on a monitor left of the main one.
            g.set_dualmonitorx(-1);
            g.set_dualmonitory(1);
        }
        if (frame == 5) {
            EXPECT_EQ(WindowX(), 320);
            EXPECT_EQ(g.idex(), 320 - 1920);
            EXPECT_EQ(g.idey(), 180 + 1080);
        }
        return frame < 5;
    }));
}

TEST_F(Screen, WithoutCentringTheWindowGoesToItsPlaceAtOnceAndNoCentringFollows)
{
    SetDisplay(1920, 1080);
    ExpectCleanRun(Run([](int frame) {
        if (frame == 3) {
            g.set_idex(100);
            g.set_idey(50);
            krl::CallScript(ScreenConfig, false);
            EXPECT_EQ(WindowX(), 100);
            EXPECT_EQ(krl::window_get_y().Real(), 50);
            krl::With(qor::object::g, [] {
                EXPECT_EQ(krl::alarm_get(0).Real(), 1);
                EXPECT_LE(krl::alarm_get(1).Real(), 0);
            });
        }
        if (frame == 6) {
            EXPECT_EQ(WindowX(), 100);
        }
        return frame < 6;
    }));
}

TEST_F(Screen, TheCaptionHoldsTheTitleTheSavedStateAndTheTimeSinceTheSave)
{
    // The first start's overlay exports take their time in the first frames: the timer starts
    // again once they are written.
    ExpectCleanRun(Run([](int frame) {
        if (frame == 3)
            g.set_savetimer(0);
        if (frame == 4) {
            EXPECT_EQ(
                Window_Handle()->Caption(), "Vornaltskeppingrove v 0.206 Untitled Project (SAVED!) last save: 00:00");
            g.set_qorunsaved(true);
            g.set_savetimer(61.5);
        }
        if (frame == 5) {
            EXPECT_EQ(
                Window_Handle()->Caption(), "Vornaltskeppingrove v 0.206 Untitled Project (UNSAVED) last save: 01:01");
        }
        return frame < 5;
    }));
}

TEST_F(Screen, ALostVirtualSurfaceIsMadeAgainAtTheNextDraw)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 2) {
            EXPECT_TRUE(krl::surface_exists(g.virtualappsurf()).Truthy());
            krl::surface_free(g.virtualappsurf());
        }
        if (frame == 3) {
            EXPECT_TRUE(krl::surface_exists(g.virtualappsurf()).Truthy());
            EXPECT_EQ(krl::surface_get_width(g.virtualappsurf()).Real(), 640);
            EXPECT_EQ(krl::surface_get_height(g.virtualappsurf()).Real(), 360);
        }
        return frame < 3;
    }));
}

}  // namespace
