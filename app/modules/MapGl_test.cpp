// The map module's picture as the GPU draws it, read back and held against the CPU reference: the
// canvas fill, sprites behind, the active nametable, sprites in front, at zoom 1 and 2.

#include <gtest/gtest.h>

#include <string>

#include "base/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "modules/ModuleScene_test.h"
#include "modules/Modules.h"
#include "base/Controller.h"

namespace {

using namespace modules_test;
using MapGl = OffscreenGlHarness;

struct View {
    int activeNam, viewx, viewy, zoom;
};

// Canvas pixel (x, y) shows the layers' pixel (viewx / zoom + x / zoom, ...): the view counts
// zoomed pixels; the nametable layer is moved to its nametable's corner.
Bytes Expected(const Scene& scene, const View& v)
{
    const int cornerX = v.activeNam % 2 * 256, cornerY = v.activeNam / 2 * 240;
    Bytes picture(WIDTH * HEIGHT * 4);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const int sx = (v.viewx + x) / v.zoom, sy = (v.viewy + y) / v.zoom;
            uint8_t* out = &picture[static_cast<size_t>(y * WIDTH + x) * 4];
            Backdrop(out, scene.backdrop);
            Over(out, scene.back, WIDTH, HEIGHT, sx, sy);
            Over(out, scene.plane, 512, 480, cornerX + sx, cornerY + sy);
            Over(out, scene.front, WIDTH, HEIGHT, sx, sy);
        }
    }
    return picture;
}

TEST_F(MapGl, TheActiveNametableBetweenTheSpriteLayersThroughTheView)
{
    const View views[] = {{0, 0, 0, 1}, {3, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 2}, {1, 64, 32, 2}};
    ExpectCleanRun(RunInFrame([&] {
        krl::With(qor::object::g, [&] {
            krl::CallScript(BtScrModuleMap);
            const Scene scene = Seed(4);
            g.set_workspace_x(0);
            g.set_workspace_y(0);
            g.set_canvaswid(WIDTH);
            g.set_canvashei(HEIGHT);
            g.set_drawsprites(true);
            for (const View& v : views) {
                const std::string name = "map-" + std::to_string(v.activeNam) + "-z" + std::to_string(v.zoom) + "-"
                    + std::to_string(v.viewx);
                SCOPED_TRACE(name);
                g.set_active_nam(v.activeNam);
                g.set_viewx(v.viewx);
                g.set_viewy(v.viewy);
                g.set_viewz(v.zoom);
                EXPECT_EQ(reference::PictureDifference(name, DrawnBy(ModuleMapDraw), Expected(scene, v), WIDTH), "");
            }
        });
    }));
}

}  // namespace
