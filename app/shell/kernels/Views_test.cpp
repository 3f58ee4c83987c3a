// The views' scroll limits per zoom and the clamping and snapping of a fine scroll.

#include "shell/kernels/Views.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::shell;

TEST(ViewLimits, TheTablesPerZoomAndZeroElsewhere)
{
    const ViewLimits x = NamViewLimitsX();
    const ViewLimits y = NamViewLimitsY();
    const ViewLimits chr = ChrViewLimits();
    // The screen limits are the side times (zoom - 1): at zoom 4, 256 * 3 = 768 across and 240 * 3
    // = 720 down.
    const struct {
        int zoom;
        double x, y, chr;
    } listed[] = {{1, 0, 0, 0}, {2, 256, 240, 0}, {4, 768, 720, 256}, {8, 1792, 1680, 768}, {16, 3840, 3600, 1792}};
    for (const auto& c : listed) {
        EXPECT_EQ(x[c.zoom], c.x) << c.zoom;
        EXPECT_EQ(y[c.zoom], c.y) << c.zoom;
        EXPECT_EQ(chr[c.zoom], c.chr) << c.zoom;
    }
    // Zooms without an entry must read 0 from the value-initialised arrays. One sum checks three
    // tables at once, which works because no limit is negative.
    for (const int z : {0, 3, 5, 7, 9, 15})
        EXPECT_EQ(x[z] + y[z] + chr[z], 0) << z;
}

TEST(ViewScroll, ClampThenSnap)
{
    const ViewLimits x = NamViewLimitsX();
    const ViewLimits chr = ChrViewLimits();
    const struct {
        const char* name;
        double fine;
        double limit;
        double zoom;
        double clamped;
        double shown;
    } cases[] = {
        {"zoom 1 cannot scroll", 50, x[1], 1, 0, 0},
        {"zoom 4, past the limit", 1000, x[4], 4, 768, 768},
        {"zoom 4, between pixels", 301, x[4], 4, 301, 300},
        {"negative first", -20, x[4], 4, 0, 0},
        {"chr zoom 2 cannot scroll", 100, chr[2], 2, 0, 0},
        {"chr zoom 16, past the limit", 2000, chr[16], 16, 1792, 1792},
        {"a fraction is cut first", 15.9, x[8], 8, 15.9, 8},
    };
    // The clamped value feeds the snap, as the limits are multiples of their zoom and so survive
    // it unchanged. In the last row 15.9 passes the clamp whole, is cut to 15, and 15 / 8
    // truncates to 1, giving 8.
    for (const auto& c : cases) {
        const double clamped = ClampScroll(c.fine, c.limit);
        EXPECT_EQ(clamped, c.clamped) << c.name;
        EXPECT_EQ(SnapScroll(clamped, c.zoom), c.shown) << c.name;
    }
}

}  // namespace
