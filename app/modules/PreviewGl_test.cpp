// The preview's picture as the GPU draws it, read back from SDL's offscreen OpenGL device and held
// against the CPU reference: backdrop, sprites behind, background, sprites in front, under every
// combination of the mask's show and left-column flags, at zoom 1 and 2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "modules/ModuleScene_test.h"
#include "modules/Modules.h"
#include "base/Controller.h"

namespace {

using namespace modules_test;
using PreviewGl = OffscreenGlHarness;

struct View {
    int viewx, viewy, zoom;
    bool sprites, background, leftSprites, leftBackground;
};

// Canvas pixel (x, y) shows screen pixel (x / zoom, y / zoom); the background is scrolled by the
// view in plane pixels, the sprites are not; a masked layer leaves its first 8 screen columns.
Bytes Expected(const Scene& scene, const View& v)
{
    Bytes picture(WIDTH * HEIGHT * 4);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const int sx = x / v.zoom, sy = y / v.zoom;
            uint8_t* out = &picture[static_cast<size_t>(y * WIDTH + x) * 4];
            Backdrop(out, scene.backdrop);
            const bool spriteShown = v.sprites && (v.leftSprites || sx >= 8);
            if (spriteShown)
                Over(out, scene.back, WIDTH, HEIGHT, sx, sy);
            if (v.background && (v.leftBackground || sx >= 8))
                Over(out, scene.plane, 512, 480, v.viewx + sx, v.viewy + sy);
            if (spriteShown)
                Over(out, scene.front, WIDTH, HEIGHT, sx, sy);
        }
    }
    return picture;
}

TEST_F(PreviewGl, TheLayersStackInTheConsolesOrderUnderTheMask)
{
    ExpectCleanRun(RunInFrame([] {
        krl::With(qor::object::g, [] {
            krl::CallScript(BtScrModulePrev);
            const Scene scene = Seed(3);
            g.set_workspace_x(0);
            g.set_workspace_y(0);
            g.set_canvaswid(WIDTH);
            g.set_canvashei(HEIGHT);
            for (const int zoom : {1, 2}) {
                for (int flags = 0; flags < 16; ++flags) {
                    const View v{zoom == 1 ? 40 : 100, zoom == 1 ? 24 : 60, zoom, (flags & 1) != 0, (flags & 2) != 0,
                        (flags & 4) != 0, (flags & 8) != 0};
                    const std::string name = "preview-z" + std::to_string(zoom) + "-" + std::to_string(flags);
                    SCOPED_TRACE(name);
                    g.set_viewx(v.viewx);
                    g.set_viewy(v.viewy);
                    g.set_viewz(v.zoom);
                    g.set_drawsprites(v.sprites);
                    g.set_drawbg(v.background);
                    g.set_leftcolspr(v.leftSprites);
                    g.set_leftcolbg(v.leftBackground);
                    EXPECT_EQ(
                        reference::PictureDifference(name, DrawnBy(ModulePrevDraw), Expected(scene, v), WIDTH), "");
                }
            }
        });
    }));
}

}  // namespace
