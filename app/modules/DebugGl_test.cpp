// The debug module's nametable block as the GPU draws it, read back and held against the CPU
// reference: at zoom 1 the four nametables at half size form one screen-sized block.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>

#include "base/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "modules/ModuleScene_test.h"
#include "modules/Modules.h"
#include "base/Controller.h"

namespace {

using namespace modules_test;
using DebugGl = OffscreenGlHarness;

// Half size: block pixel (x, y) of frame (column, row) covers the plane's 2 x 2 pixels from
// (256 column + 2 x, 240 row + 2 y) and shows one of them over the backdrop, whichever the sampler
// picks. The captions, centred 64 pixels into each frame, are taken as drawn.
Bytes Expected(const Scene& scene, const Bytes& shown)
{
    Bytes picture(WIDTH * HEIGHT * 4);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const size_t at = static_cast<size_t>(y * WIDTH + x) * 4;
            const int column = x / 128, row = y / 120, fx = x % 128, fy = y % 120;
            if (std::abs(fx - 64) <= 24 && std::abs(fy - 64) <= 6) {
                std::copy_n(&shown[at], 4, &picture[at]);
                continue;
            }
            for (int k = 3; k >= 0; --k) {
                Backdrop(&picture[at], scene.backdrop);
                Over(&picture[at], scene.plane, 512, 480, 256 * column + 2 * fx + k % 2, 240 * row + 2 * fy + k / 2);
                if (std::equal(&picture[at], &picture[at] + 4, &shown[at]))
                    break;
            }
        }
    }
    return picture;
}

TEST_F(DebugGl, AtZoomOneTheFourNametablesFormOneBlock)
{
    ExpectCleanRun(RunInFrame([] {
        krl::With(qor::object::g, [] {
            krl::CallScript(BtScrModuleDebug);
            const Scene scene = Seed(5);
            g.set_workspace_x(0);
            g.set_workspace_y(0);
            g.set_canvaswid(WIDTH);
            g.set_canvashei(HEIGHT);
            g.set_viewx(0);
            g.set_viewy(0);
            g.set_viewz(1);
            const Bytes shown = DrawnBy(ModuleDebugDraw);
            EXPECT_EQ(reference::PictureDifference("debug-block", shown, Expected(scene, shown), WIDTH), "");
        });
    }));
}

// A CHR thumbnail at half scale shows the 128 x 128 page pixel for pixel on its square.
TEST_F(DebugGl, AChrThumbnailShowsItsPagePixelForPixel)
{
    ExpectCleanRun(RunInFrame([] {
        krl::With(qor::object::g, [] {
            krl::CallScript(BtScrModuleDebug);
            Seed(6);
            g.set_spr8x16mode(0);
            const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
            const Bytes page = reference::Greys(reference::Page(std::span(chr).subspan(0, 4096)));
            const Bytes shown
                = DrawnBy(std::function<void()>([] { krl::CallScript(DrawSurfVizDebug, 0, 10, 20, 0.5); }));
            Bytes expected(WIDTH * HEIGHT * 4, 0);
            for (int y = 0; y < 128; ++y)
                std::copy_n(&page[static_cast<size_t>(y * 128) * 4], 128 * 4,
                    &expected[static_cast<size_t>((20 + y) * WIDTH + 10) * 4]);
            EXPECT_EQ(reference::PictureDifference("debug-thumbnail", shown, expected, WIDTH), "");
        });
    }));
}

}  // namespace
