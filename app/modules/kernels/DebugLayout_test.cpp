// The debug module's layout from the metrics, the view and the flags, and the thumbnails' surfaces.

#include "modules/kernels/DebugLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::modules;

// What is not set here keeps its default: a 256 x 240 screen and a view that the expected values
// take to be at zoom 1 without scroll.
DebugInputs StartUp()
{
    DebugInputs in;
    in.x0 = 4;
    in.y0 = 42;
    in.margin = 1;
    return in;
}

TEST(DebugLayout, AtZoomOneTheFourNametablesFormOneScreenSizedBlock)
{
    const DebugLayout layout = LayOutDebug(StartUp());
    ASSERT_TRUE(layout.nametables);
    struct Expected {
        double fx, fy, left, top;
    };
    // Frames step by half a screen, 128 across and 120 down, while the sources step by the full
    // 256 and 240.
    const Expected expected[] = {{4, 42, 0, 0}, {132, 42, 256, 0}, {4, 162, 0, 240}, {132, 162, 256, 240}};
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const DebugNametable& nam = layout.nam[n];
        EXPECT_EQ(nam.frame.caption, "nam " + std::to_string(n));
        EXPECT_EQ(nam.source,
            (SurfacePart{expected[n].left, expected[n].top, 256, 240, expected[n].fx, expected[n].fy, 0.5}));
        EXPECT_EQ(nam.frame.width, 128);
        EXPECT_EQ(nam.frame.height, 120);
        // 64 from the left and the top edge: 4 below the frame's centre.
        EXPECT_EQ(nam.frame.captionX, nam.frame.x + 64);
        EXPECT_EQ(nam.frame.captionY, nam.frame.y + nam.frame.height / 2 + 4);
    }
}

TEST(DebugLayout, AtZoomTwoTheScreenOffsetIsAddedBeforeTheDivision)
{
    DebugInputs in = StartUp();
    in.view.viewz = 2;
    const DebugNametable nam1 = LayOutDebug(in).nam[1];
    // The source starts at (0 + 256) / 2 = 128 and takes 256 / 2 by 240 / 2 pixels. The corner
    // stays at 132 because the zoom does not enter the frames.
    EXPECT_EQ(nam1.source, (SurfacePart{128, 0, 128, 120, 132, 42, 0.5}));  // 64 x 60 on the canvas
}

TEST(DebugLayout, TheColumnsAndTheRightColumnsStack)
{
    const DebugLayout layout = LayOutDebug(StartUp());
    // Two nametables of 128 and the margin of 1 make 257; each later column is one thumbnail and a
    // margin further.
    EXPECT_EQ(layout.xB, 4 + 257);
    EXPECT_EQ(layout.xC, layout.xB + 129);
    EXPECT_EQ(layout.xD, layout.xC + 129);
    struct Row {
        // Refers into layout instead of copying, so layout must outlive the rows.
        const DebugFrame& frame;
        double x, y, width, height, captionX, captionY;
        const char* caption;
    };
    const double xB = layout.xB, xC = layout.xC, xD = layout.xD;
    // The lower thumbnails start at 42 + 128 + 1 = 171. In the last column 42 + 60 + 4 = 106 and
    // 106 + 64 + 1 = 171. Captions lie half a height below the top, as in 171 + 64 = 235.
    const Row rows[] = {
        {layout.chr0, xB, 42, 128, 128, xB + 64, 106, "chr 0"},
        {layout.chr1, xB, 171, 128, 128, xB + 64, 235, "chr 1"},
        {layout.front, xC, 42, 128, 128, xC + 64, 106, "oam front"},
        {layout.back, xC, 171, 128, 128, xC + 64, 235, "oam back"},
        {layout.namAttributes, xD, 42, 64, 60, xD + 32, 72, "nam\r\n\tattributes"},
        {layout.oamAttributes, xD, 106, 64, 64, xD + 32, 138, "oam\r\n\tattributes"},
        {layout.picker, xD, 171, 64, 64, xD + 32, 203, "oam\r\n\tpicker"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.frame.x, row.x);
        EXPECT_EQ(row.frame.y, row.y);
        EXPECT_EQ(row.frame.width, row.width);
        EXPECT_EQ(row.frame.height, row.height);
        EXPECT_EQ(row.frame.captionX, row.captionX);
        EXPECT_EQ(row.frame.captionY, row.captionY);
        EXPECT_EQ(row.frame.caption, row.caption);
    }
}

TEST(DebugLayout, TallSpritesDoubleThePickerAndLowerItsCaption)
{
    DebugInputs in = StartUp();
    in.sprites8x16 = true;
    const DebugFrame picker = LayOutDebug(in).picker;
    EXPECT_EQ(picker.height, 128);
    // Half of 128 instead of half of 64, so the caption stays centred in the taller picker.
    EXPECT_EQ(picker.captionY, picker.y + 64);
}

TEST(DebugLayout, WithoutTheNametableImageTheColumnsMoveToTheLeftEdge)
{
    DebugInputs in = StartUp();
    in.nametablesExist = false;
    const DebugLayout layout = LayOutDebug(in);
    EXPECT_FALSE(layout.nametables);
    // Neither the nametables' width nor their margin is added, so the first column is exactly x0.
    EXPECT_EQ(layout.xB, 4);
    EXPECT_EQ(layout.chr0.x, 4);
    EXPECT_EQ(layout.xC, 4 + 129);
}

TEST(DebugLayout, TheRowPitchComesFromTheCanvasWidth)
{
    DebugInputs in = StartUp();
    in.view.canvaswid = 512;
    // The canvas height affects only the size of the sources; the 299 expected for chr1 comes from
    // the width, 512 * 0.5 = 256.
    in.view.canvashei = 480;
    const DebugLayout layout = LayOutDebug(in);
    EXPECT_EQ(layout.chr1.y, 42 + 256 + 1);
    EXPECT_EQ(layout.nam[2].frame.y, 42 + 120);  // the frames stay screen-high apart
}

TEST(SurfaceThumbnails, EachIndexShowsItsSurfaceAndAsksForItsRebuilds)
{
    struct Case {
        // A double, so that a fractional index such as 0.5 can be tried; it must match no surface
        // instead of being rounded to one.
        double which;
        bool tall;
        ThumbnailSurface surface;
        std::vector<int> flags;
    };
    const Case cases[] = {
        {0, false, ThumbnailSurface::Chr0, {0}},
        {0, true, ThumbnailSurface::Chr0In8x16, {0, 8}},
        {1, false, ThumbnailSurface::Chr1, {1}},
        {1, true, ThumbnailSurface::Chr1In8x16, {1, 9}},
        {3, true, ThumbnailSurface::Back, {3}},
        {4, false, ThumbnailSurface::Front, {4}},
        {2, false, ThumbnailSurface::None, {}},
        {5, true, ThumbnailSurface::None, {}},
        {7, false, ThumbnailSurface::None, {}},
        {0.5, false, ThumbnailSurface::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        const ThumbnailPlan plan = PlanThumbnail(c.which, c.tall);
        EXPECT_EQ(plan.surface, c.surface);
        // Vector equality covers the order too, so {8, 0} would fail where {0, 8} is expected.
        EXPECT_EQ(plan.rebuildWhenMissing, c.flags);
    }
}

}  // namespace
