#include "tools/kernels/ViewMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qor::tools {
namespace {

// The view state's snap: a whole number of canvas pixels.
double Snapped(double scroll, double zoom) { return std::floor(scroll / zoom) * zoom; }

TEST(ZoomStep, DoublesOrHalvesUpToTheLimits)
{
    struct Case {
        double zoom, min, max;
        bool in;
        std::optional<double> result;
    };
    const Case cases[] = {
        {2, 1, 16, true, 4},
        {8, 1, 16, true, 16},
        {16, 1, 16, true, std::nullopt},
        {2, 1, 16, false, 1},
        {1, 1, 16, false, std::nullopt},
        {2, 2, 16, false, std::nullopt},
        {4, 2, 16, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << (c.in ? " in" : " out"));
        EXPECT_EQ(ZoomStep(c.zoom, c.min, c.max, c.in), c.result);
    }
}

TEST(Centre, ThePixelUnderTheMouseStaysThere)
{
    // Zoom 2 → 4 with the mouse 37 px into the view over canvas pixel 40.
    const double nam = Centre(View::Nametable, 40, 4, 37);
    EXPECT_EQ(nam, 126);
    EXPECT_EQ(Snapped(nam, 4), 124);
    // Canvas pixel 40 spans screen offsets 36..39 from the view's edge: the mouse at 37 is on it.
    EXPECT_LE(40 * 4 - Snapped(nam, 4), 37);
    EXPECT_GT(41 * 4 - Snapped(nam, 4), 37);
    EXPECT_EQ(Centre(View::Chr, 40, 4, 37), 127);
    // Outside the CHR canvas the pixel is -1 and enters as it is.
    EXPECT_EQ(Centre(View::Chr, -1, 8, 10), -8 - 10 + 4);
}

TEST(CentreOffset, TheTwoTablesDifferOnlyAtZoom4)
{
    const double zooms[] = {1, 2, 4, 8, 16};
    const double chr[] = {1, 2, 4, 4, 8};
    const double nam[] = {1, 2, 3, 4, 8};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CentreOffset(View::Chr, zooms[i]), chr[i]);
        EXPECT_EQ(CentreOffset(View::Nametable, zooms[i]), nam[i]);
    }
    EXPECT_EQ(CentreOffset(View::Chr, 3), 0);
    EXPECT_EQ(CentreOffset(View::Chr, 32), 0);
    EXPECT_EQ(CentreOffset(View::Nametable, -1), 0);
}

TEST(Pan, TheGrabbedPointFollowsTheMouse)
{
    // A press at x 150 with the scroll at 200, then 30 px to the right at zoom 4.
    const double anchor = PanAnchor(200, 150, 40);
    EXPECT_EQ(PanScroll(anchor, 150, 40), 200);
    const double dragged = PanScroll(anchor, 180, 40);
    EXPECT_EQ(dragged, 170);
    EXPECT_EQ(Snapped(dragged, 4), 168);
    // The clamp acts on the scroll, not on the anchor: coming back resumes without a jump.
    EXPECT_EQ(PanScroll(anchor, 150 - 500, 40), 700);
    EXPECT_EQ(PanScroll(anchor, 160, 40), 190);
}

TEST(PanRegions, IncludeTheViewsFirstColumnAndRow)
{
    const Workspace space{40, 60, 256, 240, 8};
    struct Case {
        double x, y;
        bool nam, chr;
    };
    const Case cases[] = {
        {40, 60, true, true},
        {39, 60, false, false},
        {40, 59, false, false},
        {295, 299, true, true},
        {296, 100, false, true},
        {100, 300, false, true},
        {40 + 256 + 256 + 8 - 1, 60 + 255, false, true},
        {40 + 256 + 256 + 8, 100, false, false},
        {400, 60 + 256, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(InNamPanRegion(space, c.x, c.y), c.nam);
        EXPECT_EQ(InChrPanRegion(space, c.x, c.y), c.chr);
    }
}

}  // namespace
}  // namespace qor::tools
