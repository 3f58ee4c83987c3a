// The sprite tool's drops read back from the GPU: the sprite layers cover what the independent render
// of the table after the drop covers and differ from before only where sprites were placed or moved
// from; and
// the held frames ask for no image rebuild, for what the screen shows during a drag is the same as
// after rebuilding every image.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "oam/Oam.h"
#include "oam/SpriteImagesReference_test.h"
#include "oam/SpritePlacer.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/SpriteTool.h"

namespace {

using Bytes = std::vector<uint8_t>;
using SpriteToolGl = OffscreenGlHarness;

// The target that Frame draws into. The width also goes to PictureDifference, so both pictures of
// a comparison must come from a target of this size.
constexpr int TARGET_W = 640, TARGET_H = 360;
// The event type and number performed on the placer by hand: its drag image is drawn by its own
// Draw GUI event, not by ModuleOamDraw.
constexpr int DRAW_EVENT = 8, DRAW_GUI = 64;

// The module's view and the drag image, as one frame draws them.
Bytes Frame()
{
    // The module's view goes down first and the drag image over it, in one target, so comparing
    // two results covers the carried sprites as well as the screen.
    return AppHarness::DrawnBytes(TARGET_W, TARGET_H, [] {
        krl::CallScript(ModuleOamDraw);
        krl::With(
            krl::instance_find(qor::object::obj_spriteplacer, 0), [] { krl::event_perform(DRAW_EVENT, DRAW_GUI); });
    });
}

struct Layers {
    Bytes behind, front;
};

// SurfUpdateAll asks for the rebuild and SurfacesUpdater carries it out, in that order. Without
// the pair the bytes read back could still show the table as it was before a drop.
Layers Shown()
{
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    return {AppHarness::SurfaceBytes(g.backsurf(), 256, 240), AppHarness::SurfaceBytes(g.frontsurf(), 256, 240)};
}

// The layers the CPU reference draws from the document's table.
Layers Reference(const reference::ColourTable& colours)
{
    // The inputs are the document's own table and CHR bytes, not the surfaces under test. One
    // picker serves both layers; the last argument, 0 and then 1, follows the field order of
    // Layers, behind and then front.
    const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
    const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const Bytes picker = reference::Picker(oam, chr, g.sprbank(), false, colours, {});
    return {reference::SpriteLayer(oam, picker, false, 0, 0), reference::SpriteLayer(oam, picker, false, 0, 1)};
}

// Which pixels a layer covers: the colours are the sprite images' own tests' concern.
Bytes Coverage(const Bytes& layer)
{
    Bytes covered;
    // Starts at the alpha byte, the fourth of each pixel, and steps a pixel at a time, so a 256 x
    // 240 layer gives 61440 entries of 0 or 1.
    for (size_t at = 3; at < layer.size(); at += 4)
        covered.push_back(layer[at] != 0 ? 1 : 0);
    return covered;
}

struct Rect {
    int x, y;
};

// Every pixel outside the 8 x 8 sprites at `touched` (Y bytes, so their pictures start a line
// lower) is as it was.
void ExpectOnlyTouchedDiffer(const Bytes& before, const Bytes& after, const std::vector<Rect>& touched)
{
    int outside = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 256; ++x) {
            bool in = false;
            for (const Rect& r : touched)
                in = in || (x >= r.x && x < r.x + 8 && y >= r.y + 1 && y < r.y + 9);
            const size_t at = static_cast<size_t>(y * 256 + x) * 4;
            if (!in && !std::equal(before.begin() + at, before.begin() + at + 4, after.begin() + at))
                ++outside;
        }
    EXPECT_EQ(outside, 0);
}

TEST_F(SpriteToolGl, DropsChangeTheLayersOnlyWherePlacedAndMovedSpritesAre)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrModuleOam);
        // The fixed seed makes the tile pictures the same in every run, so a failure can be
        // repeated.
        std::mt19937 random(7);
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        for (uint8_t& byte : chr.Span(0, chr.Size()))
            byte = static_cast<uint8_t>(random());
        krl::Value system = krl::Value::Array();
        // The red part runs 0, 4, 8 up to 252, so no two of the 64 system colours are equal.
        for (int colour = 0; colour < 64; ++colour)
            system.SetAt(colour, krl::make_color_rgb(4 * colour, 255 - 3 * colour, (colour * 37) % 256));
        g.set_nespalette(system);
        g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
        g.set_spr8x16mode(0);
        g.set_sprbank(0);
        for (int page = 0; page < 3; ++page)
            krl::CallScript(PrerenderChr, page);
        krl::CallScript(pal_swap_init_system_oam, qor::shader::sh_palette_swap_sprites);
        const reference::ColourTable colours = PaletteMemoryColours();
        krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
        for (int n = 0; n < 64; ++n) {
            oam[4 * n] = static_cast<uint8_t>(n < 4 ? 100 + 10 * n : 240);
            oam[4 * n + 1] = static_cast<uint8_t>(n + 3);
            oam[4 * n + 2] = static_cast<uint8_t>(n % 4 | (n == 2 ? 0x20 : 0));
            oam[4 * n + 3] = static_cast<uint8_t>(30 + 40 * n);
        }
        const Layers start = Shown();

        // Tiles 0x10-0x11 over 0x20-0x21 dropped on (60, 20): entries 4 to 7.
        g.set_chrtileselection(krl::Value::Array({0x10, 0x21}));
        krl::CallScript(GetAllSelectedChrTiles);
        g.set_subpal(1);
        g.set_nampixelx(60);
        g.set_nampixely(20);
        // StartChrDrag runs as the controller object, as it does when the tool's script calls it.
        // The mouse position set above is where the block's top left corner will land.
        krl::With(qor::object::g, [] { qor::StartChrDrag(); });
        const krl::Value placer = krl::instance_find(qor::object::obj_spriteplacer, 0);
        krl::With(placer, [] { krl::CallScript(PlaceSelectedChrTiles); });
        // The drop is called directly, so the test ends the placer itself. It must be gone before
        // the next drag, because the next lookup again asks for instance 0.
        krl::instance_destroy(placer);
        const Layers placed = Shown();
        const Layers expected = Reference(colours);
        EXPECT_EQ(Coverage(placed.front), Coverage(expected.front));
        EXPECT_EQ(Coverage(placed.behind), Coverage(expected.behind));
        const std::vector<Rect> block = {{60, 20}, {68, 20}, {60, 28}, {68, 28}};
        // Both layers are checked, so a dropped sprite drawn in the wrong layer or outside the
        // block is noticed.
        ExpectOnlyTouchedDiffer(start.front, placed.front, block);
        ExpectOnlyTouchedDiffer(start.behind, placed.behind, block);

        // Entries 1 and 2 lifted from (70, 110) and (110, 120) and dropped 5 right and 40 up.
        g.set_selectedsprites(krl::Value::Array({1, 2}));
        krl::With(qor::object::g, [] { qor::LiftSelectedSprites(); });
        // The lift remembers where the mouse was, and the sprites move by the difference: from
        // (60, 20) to (65, -20). The position itself may leave the screen, since the sprites stay
        // on it.
        g.set_nampixelx(g.nampixelx() + 5);
        g.set_nampixely(g.nampixely() - 40);
        const krl::Value lifted = krl::instance_find(qor::object::obj_spriteplacer, 0);
        krl::With(lifted, [] { krl::CallScript(PlaceSelectedSprites); });
        krl::instance_destroy(lifted);
        const Layers moved = Shown();
        const Layers movedReference = Reference(colours);
        EXPECT_EQ(Coverage(moved.front), Coverage(movedReference.front));
        EXPECT_EQ(Coverage(moved.behind), Coverage(movedReference.behind));
        // The places left and the places reached: (70, 110) goes to (75, 70) and (110, 120) to
        // (115, 80). The old places count because the sprites must vanish there.
        const std::vector<Rect> travelled = {{70, 110}, {110, 120}, {75, 70}, {115, 80}};
        ExpectOnlyTouchedDiffer(placed.front, moved.front, travelled);
        ExpectOnlyTouchedDiffer(placed.behind, moved.behind, travelled);
        // Entry 2 had X 110, so 115 shows that the table itself holds the move and not just the
        // picture.
        EXPECT_EQ(krl::CallScript(SpriteGetX, 2).Int(), 115);
    }));
}

TEST_F(SpriteToolGl, AHeldDragFrameShowsWhatAFullRebuildShows)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrModuleOam);
        krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
        // Eight sprites in a diagonal, 11 pixels right and 9 down from one to the next, with the
        // others parked at Y 240. They use tiles 0 to 7, so the CHR loop below fills just 8 times
        // 16 bytes.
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
        // The mouse is placed by hand, in NES pixels and in view coordinates. The two must name
        // the same point, or the drag image and the sprites would be worked out from different
        // places.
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
        // No button is pressed in this frame, so the script returns before it asks for a rebuild.
        // The updater call after it therefore works without a new request from the tool.
        krl::With(qor::object::g, [] { krl::CallScript(SpriteOnOam, 0); });
        krl::CallScript(SurfacesUpdater);
        const Bytes held = Frame();
        // The same drag is still held, but now every image is rebuilt. A picture that changes here
        // would mean that the held frame had shown something stale.
        krl::CallScript(SurfUpdateAll);
        krl::CallScript(SurfacesUpdater);
        EXPECT_EQ(reference::PictureDifference("sprite-drag-held", held, Frame(), TARGET_W), "");
    }));
}

// The picture of an image or of one picker cell, drawn alone on a cleared surface.
template <typename Draw>
Bytes Drawn(int width, int height, Draw draw)
{
    return AppHarness::DrawnBytes(width, height, draw);
}

TEST_F(SpriteToolGl, TheSpriteDragImageBoxesTheSelectionAndDrawsTheLaterSpriteOnTop)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrModuleOam);
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        // The first eight bytes of a tile are its low bit plane, all ones here, so every pixel has
        // colour 1 or 3 and none is transparent. A sprite on top then hides the one below
        // completely, while the second plane makes the tiles differ.
        for (size_t i = 0; i < chr.Size(); ++i)
            chr[i] = static_cast<uint8_t>(i % 16 < 8 ? 0xFF : i * 7);
        for (int page = 0; page < 3; ++page)
            krl::CallScript(PrerenderChr, page);
        krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
        // In table order: Y, tile, attributes, X. Entries 0 and 1 stand apart for the size check;
        // entries 2 and 3 share one place for the stacking check.
        const uint8_t sprites[][4] = {{20, 1, 0, 10}, {40, 2, 1, 30}, {60, 3, 2, 50}, {60, 4, 3, 50}};
        for (int n = 0; n < 4; ++n)
            for (int b = 0; b < 4; ++b)
                oam[4 * n + b] = sprites[n][b];
        krl::CallScript(SurfUpdateAll);
        krl::CallScript(SurfacesUpdater);
        for (const bool tall : {false, true}) {
            g.set_spr8x16mode(tall);
            g.set_selectedsprites(krl::Value::Array({0, 1}));
            const krl::Value pair = krl::CallScript(SpriteFromSelectedSprites);
            // The box runs from X 10 to 30 + 8, which is 28 wide, and from Y 20 to 40 + 8, which
            // is 28 high. Tall sprites end at 40 + 16, so just the height grows, to 36.
            EXPECT_EQ(krl::sprite_get_width(pair).Int(), 28);
            EXPECT_EQ(krl::sprite_get_height(pair).Int(), tall ? 36 : 28);
            krl::sprite_delete(pair);
        }
        g.set_spr8x16mode(0);
        krl::CallScript(SurfUpdateAll);
        krl::CallScript(SurfacesUpdater);
        // Both sprites are at (50, 60), so the image is a single 8 x 8 cell, and entry 2, the
        // later in the list, must cover entry 3.
        g.set_selectedsprites(krl::Value::Array({3, 2}));
        const krl::Value stacked = krl::CallScript(SpriteFromSelectedSprites);
        const Bytes image = Drawn(8, 8, [&] { krl::draw_sprite(stacked, 0, 0, 0); });
        krl::sprite_delete(stacked);
        EXPECT_EQ(image, Drawn(8, 8, [] { krl::CallScript(Draw_sprite, 2, 0, -1); }));
        // Shows that the two sprites really look different; otherwise the equality above would
        // hold whichever was on top.
        EXPECT_NE(image, Drawn(8, 8, [] { krl::CallScript(Draw_sprite, 3, 0, -1); }));
    }));
}

}  // namespace
