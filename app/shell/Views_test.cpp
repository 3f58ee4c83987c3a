// The views' clamping and snapping on the controller's variables, against the limits the common
// module set-up builds.

#include <gtest/gtest.h>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Views = AppHarness;

TEST_F(Views, TheNametableViewIsClampedThenSnapped)
{
    ExpectCleanRun(RunInFrame([] {
        // Fills the limit tables that ClampNamView indexes by zoom, so it has to come first.
        krl::CallScript(InitViewMax);
        const struct {
            double zoom, fine, clamped, shown;
        } cases[] = {{1, 40, 0, 0}, {4, 1000, 768, 768}, {4, 301, 301, 300}, {4, -5, 0, 0}, {16, 5000, 3840, 3840}};
        // The horizontal limit is 256 * (zoom - 1): 768 at zoom 4, 3840 at 16 and 0 at 1. Snapping
        // then rounds down to a multiple of the zoom, so 301 shows as 300 while the fine scroll
        // keeps 301.
        for (const auto& c : cases) {
            g.set_viewz(c.zoom);
            g.set_viewxsub(c.fine);
            g.set_viewysub(c.fine);
            krl::CallScript(ClampNamView);
            EXPECT_EQ(g.viewxsub(), c.clamped) << c.zoom << " " << c.fine;
            EXPECT_EQ(g.viewx(), c.shown) << c.zoom << " " << c.fine;
            // The vertical limit is 240 * (zoom - 1), hence 720 where the horizontal one is 768.
            EXPECT_EQ(g.viewysub(), std::min(c.clamped, 240 * (c.zoom - 1))) << c.zoom << " " << c.fine;
        }
    }));
}

TEST_F(Views, TheChrViewClampsItselfAndSnapsTheNametableViewUnclamped)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(InitViewMax);
        g.set_viewchrz(16);
        g.set_viewchrxsub(2000);
        g.set_viewchrysub(20);
        g.set_viewz(4);
        // Far above the 768 allowed at zoom 4, yet it must survive; only the shown scroll is
        // rounded, to 5000.
        g.set_viewxsub(5001);
        krl::CallScript(ClampCHRView);
        EXPECT_EQ(g.viewchrxsub(), 1792);
        EXPECT_EQ(g.viewchrx(), 1792);
        EXPECT_EQ(g.viewchry(), 16);
        EXPECT_EQ(g.viewxsub(), 5001);
        EXPECT_EQ(g.viewx(), 5000);
        // The fine scroll still holds 1792, but at zoom 2 the limit is 0.
        g.set_viewchrz(2);
        krl::CallScript(ClampCHRView);
        EXPECT_EQ(g.viewchrx(), 0);
    }));
}

TEST_F(Views, AResetPutsBothViewsBackAtTheirSmallestZoom)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_viewz(8);
        g.set_viewchrz(16);
        g.set_viewxsub(100);
        g.set_nammap_x(7);
        krl::CallScript(ResetViews);
        EXPECT_EQ(g.viewz(), 1);
        EXPECT_EQ(g.viewchrz(), 2);
        EXPECT_EQ(g.viewxsub(), 0);
        EXPECT_EQ(g.nammap_x(), 0);
        // The reset left the zoom at its minimum, so there is no step left to take; from 16 one
        // step halves it.
        EXPECT_FALSE(krl::CallScript(NamZoomOut).Truthy());
        g.set_viewz(16);
        EXPECT_TRUE(krl::CallScript(NamZoomOut).Truthy());
        EXPECT_EQ(g.viewz(), 8);
    }));
}

}  // namespace
