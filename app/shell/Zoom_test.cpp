// The start zoom against the primary display, and the limit that keeps the window on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "harness/AppHarness.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

using Zoom = AppHarness;

TEST_F(Zoom, TheStartZoomIsTheLargestThatFitsUpToThree)
{
    const struct {
        int width;
        int height;
        double zoommax;
    } cases[] = {
        {1920, 1080, 3},
        {2560, 1440, 4},
        {1366, 768, 2},
        {1280, 1024, 2},
        {1024, 768, 1},
        // Smaller than the surface: still a window of the surface's own size.
        {600, 300, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SetDisplay(c.width, c.height);
        ExpectCleanRun(RunInFrame([&] {
            EXPECT_EQ(g.scale(), 3);
            EXPECT_EQ(g.idewidth(), 640);
            EXPECT_EQ(g.ideheight(), 360);
            EXPECT_EQ(g.zoommax(), c.zoommax);
            EXPECT_EQ(g.zoom(), std::min(3.0, c.zoommax));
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
        } cases[] = {{5, 3}, {3, 3}, {2, 2}, {0, 1}, {-1, 1}, {std::nan(""), 3}};
        for (const auto& c : cases) {
            g.set_zoom(c.zoom);
            krl::CallScript(LimitZoom);
            EXPECT_EQ(g.zoom(), c.limited) << c.zoom;
        }
    }));
}

}  // namespace
