// The sprite tool's held frames ask for no image rebuild: what the screen shows during a drag is
// the same as after rebuilding every image, as the frames would if they asked.

#include <gtest/gtest.h>

#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "commands/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "oam/Oam.h"
#include "oam/SpritePlacer.h"
#include "shell/Controller.h"
#include "shell/Shell.h"
#include "tools/SpriteTool.h"

namespace {

using Bytes = std::vector<uint8_t>;
using SpriteToolGl = OffscreenGlHarness;

constexpr int TARGET_W = 640, TARGET_H = 360;
constexpr int DRAW_EVENT = 8, DRAW_GUI = 64;

// The module's view and the drag image, as one frame draws them.
Bytes Frame()
{
    const krl::Value target = krl::CallScript(SurfaceCreate, TARGET_W, TARGET_H);
    krl::surface_set_target(target);
    krl::draw_clear_alpha(0, 0);
    krl::CallScript(ModuleOamDraw);
    krl::With(krl::instance_find(qor::object::obj_spriteplacer, 0), [] { krl::event_perform(DRAW_EVENT, DRAW_GUI); });
    krl::surface_reset_target();
    const krl::Value pixels = krl::CallScript(BufferCreate, TARGET_W * TARGET_H * 4, buffer_fast, 1);
    krl::buffer_get_surface(pixels, target, 0);
    const Bytes bytes = AppHarness::BufferBytes(pixels);
    krl::CallScript(BufferDelete, pixels);
    krl::CallScript(SurfaceFree, target);
    return bytes;
}

TEST_F(SpriteToolGl, AHeldDragFrameShowsWhatAFullRebuildShows)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrModuleOam);
        krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
        for (int n = 0; n < 64; ++n) {
            oam[4 * n] = static_cast<uint8_t>(n < 8 ? 30 + 9 * n : 240);
            oam[4 * n + 1] = static_cast<uint8_t>(n);
            oam[4 * n + 2] = static_cast<uint8_t>(n % 4);
            oam[4 * n + 3] = static_cast<uint8_t>(20 + 11 * n);
        }
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        for (size_t i = 0; i < 8 * 16; ++i)
            chr[i] = static_cast<uint8_t>(0x5A ^ i);
        for (int page = 0; page < 3; ++page)
            krl::CallScript(PrerenderChr, page);
        g.set_selectedsprites(krl::Value::Array({2, 3}));
        g.set_nampixelx(60);
        g.set_nampixely(60);
        g.set_viewpixelx(g.nam_area_x() + 60 * g.viewz());
        g.set_viewpixely(g.nam_area_y() + 60 * g.viewz());
        g.set_mousecontext(1);
        krl::CallScript(SurfUpdateAll);
        krl::CallScript(SurfacesUpdater);
        krl::With(qor::object::g, [] { qor::LiftSelectedSprites(); });
        // The press frame's rebuild, then a held frame.
        krl::CallScript(SurfUpdateAll);
        krl::CallScript(SurfacesUpdater);
        krl::With(qor::object::g, [] { krl::CallScript(SpriteOnOam, 0); });
        krl::CallScript(SurfacesUpdater);
        const Bytes held = Frame();
        krl::CallScript(SurfUpdateAll);
        krl::CallScript(SurfacesUpdater);
        EXPECT_EQ(reference::PictureDifference("sprite-drag-held", held, Frame(), TARGET_W), "");
    }));
}

}  // namespace
