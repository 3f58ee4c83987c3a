// The start zoom against the primary display, and the limit that keeps the window on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Zoom = AppHarness;

// Every window leaves 40 pixels of the display's height for its frame, the largest zoom's too (the
// zoom commands' and the maximise's); only a full-screen window may fill the display.
TEST_F(Zoom, TheStartZoomIsTheLargestThatFitsWithAFrameUpToThree)
{
    const struct {
        int width;
        int height;
        double zoommax;
        double zoom;
    } cases[] = {
        {1920, 1080, 2, 2},
        {1920, 1200, 3, 3},
        {2560, 1440, 3, 3},
        {2560, 1600, 4, 3},
        {1366, 768, 2, 2},
        {1280, 1024, 2, 2},
        {1024, 768, 1, 1},
        // Smaller than the surface: still a window of the surface's own size.
        {600, 300, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SetDisplay(c.width, c.height);
        // Each case is a first start: no zoom kept from the one before.
        std::filesystem::remove(root + "/save/preferences.dat");
        ExpectCleanRun(RunInFrame([&] {
            EXPECT_EQ(g.scale(), 3);
            EXPECT_EQ(g.idewidth(), 640);
            EXPECT_EQ(g.ideheight(), 360);
            EXPECT_EQ(g.zoommax(), c.zoommax);
            EXPECT_EQ(g.zoom(), c.zoom);
        }));
    }
}

TEST_F(Zoom, LimitZoomLowersALargeZoomAndRaisesOneBelowOne)
{
    SetDisplay(1920, 1080);
    ExpectCleanRun(RunInFrame([] {
        const struct {
            double zoom;
            double limited;
        } cases[] = {{5, 2}, {3, 2}, {2, 2}, {0, 1}, {-1, 1}, {std::nan(""), 2}};
        for (const auto& c : cases) {
            g.set_zoom(c.zoom);
            krl::CallScript(LimitZoom);
            EXPECT_EQ(g.zoom(), c.limited) << c.zoom;
        }
    }));
}

}  // namespace

namespace {

using ZoomCommands = AppHarness;

bool AnyRebuildRequested()
{
    for (int flag = 0; flag < 11; ++flag) {
        if (g.surfneedsupdate(flag).Truthy())
            return true;
    }
    return false;
}

void LowerAllFlags()
{
    for (int flag = 0; flag < 11; ++flag)
        g.set_surfneedsupdate(flag, false);
}

// Displays whose largest zoom is also the start's: "Bigger UI" on a 1920 x 1080 display keeps the
// window of zoom 2, as zoom 3's would leave no room for its frame.
TEST_F(ZoomCommands, ZoomingInAtTheLargestZoomDoesNothing)
{
    const struct {
        int width, height;
        double zoom;
    } displays[] = {{1920, 1200, 3}, {1920, 1080, 2}};
    for (const auto& display : displays) {
        SetDisplay(display.width, display.height);
        std::filesystem::remove(root + "/save/preferences.dat");
        ExpectCleanRun(RunInFrame([&] {
            LowerAllFlags();
            krl::CallScript(BtScrZoomIn);
            EXPECT_EQ(g.zoom(), display.zoom) << display.height;
            EXPECT_FALSE(AnyRebuildRequested());
            krl::With(qor::object::g, [] { EXPECT_LE(krl::alarm_get(0).Real(), 0); });
        }));
    }
}

TEST_F(ZoomCommands, ZoomingOutAtOneOnlyRequestsTheThreeRebuilds)
{
    SetDisplay(1920, 1080);
    ExpectCleanRun(RunInFrame([] {
        g.set_zoom(1);
        LowerAllFlags();
        krl::CallScript(BtScrZoomOut);
        EXPECT_EQ(g.zoom(), 1);
        for (int flag = 0; flag < 11; ++flag)
            EXPECT_EQ(g.surfneedsupdate(flag).Truthy(), flag <= 2) << flag;
        krl::With(qor::object::g, [] { EXPECT_LE(krl::alarm_get(0).Real(), 0); });
    }));
}

TEST_F(ZoomCommands, EachStepReconfiguresTheWindow)
{
    SetDisplay(2560, 1600);
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrZoomIn);
        EXPECT_EQ(g.zoom(), 4);
        EXPECT_EQ(krl::display_get_gui_width().Real(), 2560);
        krl::CallScript(BtScrZoomOut);
        krl::CallScript(BtScrZoomOut);
        EXPECT_EQ(g.zoom(), 2);
        EXPECT_EQ(krl::display_get_gui_width().Real(), 1280);
        krl::With(qor::object::g, [] { EXPECT_EQ(krl::alarm_get(1).Real(), 2); });
    }));
}

}  // namespace
