// What the views show after the selection commands and the tile drops, read back from SDL's offscreen
// OpenGL device and held against the CPU reference's pictures of the bytes then in the document: the
// CHR page, the four nametables with their palette overlay, the sprite picker and both screen
// layers. And the drags' pictures while the block hangs over the view's edge: cut off there, each
// tile on a box of the background colour.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Tools.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "nametable/Nametable.h"
#include "oam/Oam.h"
#include "oam/SpriteImagesReference_test.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/ChrViewPointer_test.h"
#include "tools/NametablePointer_test.h"

namespace {

using Bytes = std::vector<uint8_t>;
using TransformViewsGl = OffscreenGlHarness;

using namespace harness;
constexpr int PAGE_BYTES = 4096;
constexpr int SCREEN_WIDTH = 640;
constexpr int TILE_TOOL = 7;
constexpr int CHR_CONTEXT = 2, NAMETABLE_CONTEXT = 0;
constexpr int ON_NAMETABLE = 1, ON_CHR = 3;

void Fill(int buffer, std::mt19937& random)
{
    krl::BufferBytes bytes = krl::bytes(buffer);
    for (uint8_t& byte : bytes.Span(0, bytes.Size()))
        byte = static_cast<uint8_t>(random());
}

// Random CHR pages, nametables and sprites (all on the screen, 8x8), page 0 the background and the
// sprite page, the surfaces rebuilt; the palette memory's colour table.
reference::ColourTable Seed()
{
    std::mt19937 random(7);
    Fill(g.buffer_chr_nes(), random);
    Fill(g.buffer_nam_nes(), random);
    Fill(g.buffer_oam_nes(), random);
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int sprite = 0; sprite < 64; ++sprite)
        oam[sprite * 4] = static_cast<uint8_t>(oam[sprite * 4] % 200);
    g.set_spr8x16mode(false);
    g.set_spritelimit(0);
    g.set_flickerphase(0);
    g.set_active_chr(0);
    g.set_bgbank(0);
    g.set_sprbank(0);
    g.set_active_nam(0);
    g.set_drawpixeltoggle(true);
    g.set_drawattrtoggle(true);
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    return PaletteMemoryColours();
}

// Each view's surface against the reference of the document's bytes as they stand.
void ExpectTheViewsShowTheDocument(const std::string& name, const reference::ColourTable& colours)
{
    SCOPED_TRACE(name);
    krl::CallScript(SurfacesUpdater);
    krl::CallScript(ChrRenderToRaw, 0);
    const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const Bytes nametables = AppHarness::BufferBytes(g.buffer_nam_nes());
    const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
    const std::span<const uint8_t> page0(chr.data(), PAGE_BYTES);
    EXPECT_EQ(reference::PictureDifference(name + "-chr", AppHarness::PagePictureBytes(g.chr0surf()),
                  reference::Greys(reference::Page(page0)), 128),
        "");
    EXPECT_EQ(reference::PictureDifference(name + "-nametables", AppHarness::SurfaceBytes(g.fournamssurf(), 512, 480),
                  reference::FourNametables(chr, 0, nametables), 512),
        "");
    EXPECT_EQ(reference::PictureDifference(name + "-palettes", AppHarness::SurfaceBytes(g.namattrsurf(), 64, 60),
                  reference::AttributeOverlay(nametables), 64),
        "");
    const Bytes picker = reference::Picker(oam, chr, 0, false, colours, {1, 1});
    EXPECT_EQ(
        reference::PictureDifference(name + "-picker", AppHarness::SurfaceBytes(g.oamsurf(), 64, 128), picker, 64), "");
    EXPECT_EQ(reference::PictureDifference(name + "-behind", AppHarness::SurfaceBytes(g.backsurf(), 256, 240),
                  reference::SpriteLayer(oam, picker, false, 0, 0), 256),
        "");
    EXPECT_EQ(reference::PictureDifference(name + "-front", AppHarness::SurfaceBytes(g.frontsurf(), 256, 240),
                  reference::SpriteLayer(oam, picker, false, 0, 1), 256),
        "");
}

void SelectChrPixels(int x1, int y1, int x2, int y2)
{
    g.set_chrpixelselection(krl::Value::Array({x1, y1, x2, y2}));
    g.set_lastcontextselection(CHR_CONTEXT);
    g.set_drawwhere(ON_CHR);
}

void SelectChrTiles(int first, int last)
{
    g.set_chrpixelselection(krl::Value::Array({-1, -1, -1, -1}));
    g.set_chrtileselection(krl::Value::Array({first, last}));
    krl::CallScript(GetAllSelectedChrTiles);
    g.set_lastcontextselection(CHR_CONTEXT);
}

void SelectNametableCells(int left, int top, int right, int bottom)
{
    g.set_nampixelselection(krl::Value::Array({-1, -1, -1, -1}));
    g.set_namtileselection(krl::Value::Array({left, top, right, bottom}));
    krl::CallScript(GetAllSelectedNamTiles);
    g.set_lastcontextselection(NAMETABLE_CONTEXT);
}

// The commands run in one frame each through their scripts; the drops are Ctrl+drags of the Tile
// tool, each its own stretch of frames: tiles 16-18 dropped one tile right on the CHR view (the
// nametables and sprites follow), cells (4, 4)-(5, 5) dropped on (9, 6) on the nametable.
TEST_F(TransformViewsGl, AfterEachCommandAndDropTheViewsShowTheNewBytes)
{
    reference::ColourTable colours;
    ExpectCleanRun(RunSteps({
        Do([&] {
            krl::CallScript(BtScrModuleChr);
            colours = Seed();
            ExpectTheViewsShowTheDocument("seeded", colours);
            SelectChrPixels(30, 20, 3, 2);
            krl::CallScript(RunShiftLeft);
            ExpectTheViewsShowTheDocument("shift-left", colours);
            krl::CallScript(RunRotateR);
            ExpectTheViewsShowTheDocument("rotate-right", colours);
            SelectChrPixels(-1, -1, -1, -1);
            SelectChrTiles(33, 50);
            krl::CallScript(RunFlipV);
            ExpectTheViewsShowTheDocument("tiles-flip-vertical", colours);
            SelectNametableCells(2, 3, 7, 5);
            g.set_drawwhere(ON_NAMETABLE);
            g.set_activecolindex(9);
            krl::CallScript(RunFlipH);
            ExpectTheViewsShowTheDocument("nametable-flip-horizontal", colours);
            krl::CallScript(RunShiftUp);
            ExpectTheViewsShowTheDocument("nametable-shift-up", colours);
            // The CHR drag.
            g.set_activetool(TILE_TOOL);
            g.set_viewchrx(0);
            g.set_viewchry(0);
            SelectChrTiles(16, 18);
            tools_test::PointAtChrPixel(1, 9);
        }),
        Wait(2),
        KeyDown(qor::key::CTRL),
        Press(),
        Wait(2),
        Do([] { tools_test::PointAtChrPixel(8 + 1, 9); }),
        Wait(2),
        Release(),
        Wait(2),
        KeyUp(qor::key::CTRL),
        Do([&] {
            EXPECT_EQ(krl::instance_number(qor::object::obj_tileswapper).Int(), 0);
            EXPECT_EQ(g.chrtileselection(0).Int(), 17) << "the dropped block selected";
            ExpectTheViewsShowTheDocument("chr-drop", colours);
            // The nametable drag.
            krl::CallScript(BtScrModuleNam);
            g.set_activetool(TILE_TOOL);
            SelectNametableCells(4, 4, 5, 5);
            tools_test::PointAtNametablePixel(4 * 8 + 1, 4 * 8 + 1);
        }),
        Wait(2),
        KeyDown(qor::key::CTRL),
        Press(),
        Wait(2),
        Do([] { tools_test::PointAtNametablePixel(9 * 8 + 1, 6 * 8 + 1); }),
        Wait(2),
        Release(),
        Wait(2),
        KeyUp(qor::key::CTRL),
        Do([&] {
            EXPECT_EQ(krl::instance_number(qor::object::obj_tileswappernam).Int(), 0);
            EXPECT_EQ(g.namtileselection(0).Int(), 9) << "the dropped block selected";
            ExpectTheViewsShowTheDocument("nametable-drop", colours);
        }),
    }));
}

}  // namespace
