// The ellipse tool draws only the fill bands that add pixels: read back from the GPU, its ellipses
// match the same ellipses drawn with every band of the kernel's plan, at every pen, filled or not,
// down to boxes too small to draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "harness/OffscreenGlHarness.h"
#include "tools/kernels/ShapeModel.h"

KRL_DECLARE_SCRIPT(DrawEllipse);

namespace {

using EllipseBandsGl = OffscreenGlHarness;
using namespace harness;

constexpr int SIDE = 320;
// Far enough in that the widest pen stays on the surface.
constexpr int INSET = 20;

// What `draw` leaves on a cleared surface, read back.
template <typename Draw>
std::vector<uint8_t> Drawn(Draw draw)
{
    const krl::Value surface = krl::surface_create(SIDE, SIDE);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(0, 0);
    krl::draw_set_colour(16777215);
    draw();
    krl::surface_reset_target();
    std::vector<uint8_t> bytes = AppHarness::SurfaceBytes(surface, SIDE, SIDE);
    krl::surface_free(surface);
    return bytes;
}

TEST_F(EllipseBandsGl, TheToolsEllipsesAreTheFullPlansPixels)
{
    struct Size {
        double w, h;
    };
    const Size sizes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {2, 9}, {4, 4}, {5, 5}, {12, 6}, {6, 13}, {40, 3}, {255, 239}};
    ExpectCleanRun(RunSteps({Check([&] {
        for (const Size& size : sizes)
            for (int pen = 1; pen <= 32; ++pen)
                for (const bool filled : {true, false}) {
                    const double x1 = INSET, y1 = INSET, x2 = INSET + size.w, y2 = INSET + size.h;
                    const std::vector<uint8_t> all = Drawn([&] {
                        const qor::tools::EllipsePlanned plan = qor::tools::EllipsePlan(x1, y1, x2, y2, pen, filled);
                        for (const qor::tools::Point& p : plan.points)
                            krl::draw_point(p.x, p.y);
                        for (const qor::tools::Band& s : plan.strokes)
                            krl::draw_line_width(s.x1, s.y1, s.x2, s.y2, s.width);
                    });
                    const std::vector<uint8_t> tool
                        = Drawn([&] { krl::CallScript(DrawEllipse, x1, y1, x2, y2, pen, filled); });
                    const bool drawn = std::any_of(all.begin(), all.end(), [](uint8_t v) { return v != 0; });
                    EXPECT_EQ(drawn, size.w >= 2 && size.h >= 2) << size.w << "x" << size.h << " pen " << pen;
                    ASSERT_TRUE(all == tool) << size.w << "x" << size.h << " pen " << pen << (filled ? " filled" : "");
                }
    })}));
}

}  // namespace
