// The reference picture's placement: when it is hidden, when it is shrunk and by how much, and how
// the views' scroll and zoom move and size it.

#include "shell/kernels/ReferenceImage.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::shell;

// A 256 x 240 canvas at view zoom 1 and window zoom 3, a picture the canvas's size.
ReferenceView Standard()
{
    ReferenceView view{};
    view.module = 1;
    view.show = 0.8;
    view.hasPicture = true;
    view.pictureWidth = 256;
    view.pictureHeight = 240;
    view.canvasWidth = 256;
    view.canvasHeight = 240;
    view.viewZoom = 1;
    view.chrZoom = 2;
    view.workspaceX = 10;
    view.workspaceY = 20;
    view.middleAreaX = 300;
    view.windowZoom = 3;
    return view;
}

TEST(ReferencePlacement, HiddenWhereverTheOverlayDoesNotBelong)
{
    const struct {
        const char* name;
        void (*change)(ReferenceView&);
    } cases[] = {
        {"overscan overlay", [](ReferenceView& v) { v.overscan = true; }},
        {"CHR module", [](ReferenceView& v) { v.module = 3; }},
        {"palette module", [](ReferenceView& v) { v.module = 4; }},
        {"popup open", [](ReferenceView& v) { v.contextLayer = -1; }},
        {"opacity 0", [](ReferenceView& v) { v.show = 0; }},
        {"negative opacity", [](ReferenceView& v) { v.show = -0.4; }},
        {"no picture", [](ReferenceView& v) { v.hasPicture = false; }},
    };
    for (const auto& c : cases) {
        ReferenceView view = Standard();
        c.change(view);
        EXPECT_FALSE(PlaceReference(view)) << c.name;
    }
    ReferenceView oam = Standard();
    oam.module = 2;
    EXPECT_TRUE(PlaceReference(oam));
}

TEST(ReferencePlacement, ShrinksEvenlyOnlyWhenLargerThanTheRegion)
{
    const struct {
        const char* name;
        bool overChr;
        double w, h;
        double scale;   // window pixels per picture pixel at view zoom 1 (CHR zoom 2), window zoom 3
        double height;  // the part's height in picture pixels
    } cases[] = {
        {"canvas-sized", false, 256, 240, 3, 240},
        {"one pixel wider", false, 257, 240, 3 * 256.0 / 257, 240 * 257 / 256.0},
        {"wider, not taller", false, 512, 100, 1.5, 480},
        {"taller only", false, 100, 480, 1.5, 480},
        {"smaller", false, 16, 16, 3, 240},
        // Over the CHR view the region is a square: a picture canvaswid high still fits.
        {"CHR, canvaswid high", true, 256, 256, 3, 256},
        {"CHR, taller than the square", true, 256, 512, 1.5, 512},
    };
    for (const auto& c : cases) {
        ReferenceView view = Standard();
        view.overChr = c.overChr;
        view.pictureWidth = c.w;
        view.pictureHeight = c.h;
        const auto draw = PlaceReference(view);
        ASSERT_TRUE(draw) << c.name;
        EXPECT_DOUBLE_EQ(draw->scale, c.scale) << c.name;
        EXPECT_DOUBLE_EQ(draw->height, c.height) << c.name;
        EXPECT_DOUBLE_EQ(draw->x, (c.overChr ? 300 : 10) * 3) << c.name;
        EXPECT_DOUBLE_EQ(draw->y, 60) << c.name;
        EXPECT_DOUBLE_EQ(draw->alpha, 0.8) << c.name;
    }
}

// Picture pixel u lands at zoom * (workspace + u * s * viewz - scroll): a scroll of d moves it by
// d * zoom window pixels, whatever the view's zoom.
TEST(ReferencePlacement, ScrollMovesThePictureByTheWindowZoom)
{
    const struct {
        double scroll, viewZoom;
    } cases[] = {{0, 1}, {8, 1}, {8, 2}, {-5, 1}, {100, 4}};
    for (const auto& c : cases) {
        ReferenceView view = Standard();
        view.scrollX = view.scrollY = c.scroll;
        view.viewZoom = c.viewZoom;
        const auto draw = PlaceReference(view);
        ASSERT_TRUE(draw);
        const double windowOfPixel0 = draw->x - draw->left * draw->scale;
        EXPECT_DOUBLE_EQ(windowOfPixel0, 30 - c.scroll * 3) << c.scroll << " at " << c.viewZoom;
        EXPECT_DOUBLE_EQ(draw->scale, 3 * c.viewZoom);
    }
}

}  // namespace
