// The pencil's wiring: the size scripts and the option bar, the Shift branch's tool switch and the
// resting preview (a stroke as one undo level is tools/ToolStrokes_test.cpp). The geometry is the
// kernels' tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "AppLayer/BufferView.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Document.h"
#include "document/Tools.h"
#include "emulator/ScreenReference.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/ChrViewPointer_test.h"
#include "tools/Pencil.h"
#include "tools/kernels/ToolTable.h"

namespace {

using Pencil = AppHarness;

using namespace harness;
constexpr int PENCIL = qor::tool::PENCIL;
constexpr int SELECT = qor::tool::SELECT;

std::vector<uint8_t> Page() { return AppHarness::BufferBytes(g.buffer_chr0_rgba()); }

// Only page pixel (x, y) differs from `before`, and it holds grey 180.
void ExpectOnlyPixel(const std::vector<uint8_t>& before, int x, int y)
{
    const std::vector<uint8_t> after = Page();
    for (size_t at = 0; at < after.size(); ++at) {
        const bool painted = at / 4 == size_t(y * 128 + x) && at % 4 < 3;
        EXPECT_EQ(after[at], painted ? 180 : before[at]) << "byte " << at;
    }
}

TEST_F(Pencil, SizeScriptsStepThroughThePowersOfTwoAndStop)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_pensize(1);
        for (int press = 0; press < 8; ++press)
            krl::CallScript(BtScrIncPensize);
        EXPECT_EQ(g.pensize(), 256);
        krl::CallScript(BtScrIncPensize);
        EXPECT_EQ(g.pensize(), 256);
        krl::CallScript(BtScrDecPensize);
        EXPECT_EQ(g.pensize(), 128);
        g.set_pensize(0);
        krl::CallScript(HKPenSize);
        EXPECT_EQ(g.pensize(), 1) << "every call clamps";
    }));
}

// Ctrl held without the wheel: the hotkey chain runs the size step, whose clamp is all it does.
TEST_F(Pencil, HotkeyChainRunsTheSizeStepWhileCtrlIsHeld)
{
    ExpectCleanRun(RunSteps({
        Do([] { g.set_pensize(600); }),
        KeyDown(qor::key::CTRL),
        Wait(2),
        Check([] { EXPECT_EQ(g.pensize(), 256); }),
        Do([] { g.set_pensize(8); }),
        Wait(1),
        Check([] { EXPECT_EQ(g.pensize(), 8); }),
    }));
}

TEST_F(Pencil, OptionsHoldTheSizeButtonsAndTheThreeSwitches)
{
    ExpectCleanRun(RunInFrame([] {
        const double border = g.btn_border();
        g.set_activeoptions(krl::Value::Array());
        EXPECT_EQ(krl::CallScript(CreateBrushSizeBtns, 3).Int(), 5);
        EXPECT_EQ(g.btn_border(), border);
        for (int at = 3; at < 5; ++at)
            krl::instance_destroy(g.activeoptions()[at]);
        g.set_activeoptions(krl::Value::Array());
        g.set_activetool(PENCIL);
        krl::CallScript(CreateToolOptionsBtns);
        const krl::Value options = g.activeoptions();
        ASSERT_EQ(options.ArrayLength(), 5);
        for (int at = 0; at < 5; ++at)
            EXPECT_TRUE(krl::instance_exists(options[at]).Truthy()) << at;
    }));
}

TEST_F(Pencil, ShiftOnTheNametableSelectsAndLeavesTheCanvas)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            g.set_activetool(PENCIL);
            AppHarness::PressKey(qor::key::SHIFT);
            return true;
        }
        const std::vector<uint8_t> before = Page();
        krl::CallScript(PenTool, 0);
        EXPECT_EQ(g.activetool(), SELECT);
        EXPECT_EQ(g.temptool(), PENCIL);
        EXPECT_EQ(Page(), before);
        return false;
    }));
}

// Shift at the press on the CHR view: the select tool takes over, and this frame's segment is painted.
TEST_F(Pencil, ShiftOnTheChrViewSelectsAndPaintsThePressFrame)
{
    std::vector<uint8_t> before;
    SetDrawn(true);
    ExpectCleanRun(RunSteps({
        Do([] { tools_test::AimAtChrPixel(PENCIL, 3, 4); }),
        Wait(2),
        Do([&] { before = Page(); }),
        KeyDown(qor::key::SHIFT),
        Press(),
        Wait(3),
        Check([&] {
            EXPECT_EQ(g.activetool(), SELECT);
            EXPECT_EQ(g.temptool(), PENCIL);
            ExpectOnlyPixel(before, 3, 4);
        }),
    }));
}

TEST_F(Pencil, RestingPointerPreparesThePreview)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(PENCIL);
        g.set_pensize(4);
        g.set_chrpixelx(13);
        g.set_chrpixely(5);
        krl::CallScript(IdleMouseOnChr);
        EXPECT_EQ(g.stampL(), 8);
        EXPECT_EQ(g.stampU(), 0);
        EXPECT_EQ(g.stampW(), 9);
        EXPECT_EQ(g.stampH(), 9);
        EXPECT_EQ(g.stampGraphicTox(), 5);
        EXPECT_TRUE(krl::surface_exists(g.stampProceduralSurf()).Truthy());
        g.set_activetool(SELECT);
        g.set_chrpixelx(100);
        krl::CallScript(IdleMouseOnChr);
        EXPECT_EQ(g.stampL(), 8) << "the select tool keeps what the preview held";
        g.set_activetool(PENCIL);
        g.set_pensize(1);
        g.set_nampixelx(255);
        g.set_nampixely(239);
        krl::CallScript(IdleMouseOnNam);
        EXPECT_EQ(g.stampL(), 248);
        EXPECT_EQ(g.stampU(), 232);
        EXPECT_EQ(g.stampW(), 8);
        EXPECT_EQ(g.stampH(), 8);
    }));
}

}  // namespace

namespace {

using PencilNam = AppHarness;

constexpr uint8_t GREY3 = 180;

uint8_t PagePixel(int tile, int x, int y)
{
    return Page()[(size_t(tile / 16 * 8 + y) * 128 + size_t(tile % 16 * 8 + x)) * 4];
}

void StillAt(int x, int y)
{
    g.set_nampixelx(x);
    g.set_nampixely(y);
    g.set_nampixelyoldx(x);
    g.set_nampixelyoldy(y);
    g.set_pensize(1);
    g.set_bgbank(0);
    g.set_active_chr(0);
    g.set_active_nam(0);
    g.set_truecolor(krl::make_color_rgb(GREY3, GREY3, GREY3).Int());
}

int CellTile(int column, int row) { return AppHarness::BufferBytes(g.buffer_nam_nes())[size_t(column + 32 * row)]; }

TEST_F(PencilNam, PaintsTheTileBehindTheCellAndSetsItsAttribute)
{
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        StillAt(13, 5);
        g.set_freedraw(false);
        g.set_activecolindex(7);
        krl::CallScript(NamSetTile, 1, 0, 7, krl::Value());
        krl::CallScript(NamSetTile, 5, 5, 7, krl::Value());
        krl::CallScript(DrawPenOnNam);
        EXPECT_EQ(PagePixel(7, 5, 5), GREY3);
        EXPECT_EQ(PagePixel(7, 4, 5), 0);
        EXPECT_EQ(AppHarness::BufferBytes(g.buffer_nam_nes())[960] & 3, 1) << "sub-palette 7 div 4";
        EXPECT_EQ(CellTile(1, 0), 7);
        // The same colour again: nothing written, the attribute still set.
        const std::vector<uint8_t> page = Page();
        g.set_activecolindex(11);
        krl::CallScript(DrawPenOnNam);
        EXPECT_EQ(Page(), page);
        EXPECT_EQ(AppHarness::BufferBytes(g.buffer_nam_nes())[960] & 3, 2);
        return false;
    }));
}

TEST_F(PencilNam, FreeDrawGivesASharedTileAFreeCopy)
{
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        StillAt(13, 5);
        g.set_freedraw(true);
        g.set_drawpixeltoggle(true);
        for (int column = 0; column < 32; ++column)
            krl::CallScript(NamSetTile, column, 0, 0, krl::Value());
        const std::vector<uint8_t> before = Page();
        krl::CallScript(DrawPenOnNam);
        const int copy = CellTile(1, 0);
        EXPECT_NE(copy, 0);
        EXPECT_EQ(CellTile(0, 0), 0);
        EXPECT_EQ(PagePixel(copy, 5, 5), GREY3);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(PagePixel(0, x, y), before[(size_t(y) * 128 + size_t(x)) * 4]) << "tile 0 kept";
        return false;
    }));
}

TEST_F(PencilNam, CellsOutsideThePictureAreLeftAlone)
{
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        StillAt(2, 2);
        g.set_freedraw(false);
        g.set_pensize(32);
        g.set_activecolindex(3);
        const std::vector<uint8_t> nametables = AppHarness::BufferBytes(g.buffer_nam_nes());
        krl::CallScript(DrawPenOnNam);
        EXPECT_LT(g.stampL(), 0);
        const std::vector<uint8_t> after = AppHarness::BufferBytes(g.buffer_nam_nes());
        // The cells left of and above column 0 and row 0 would wrap onto the row above and the last
        // attribute bytes; the nametable's tiles stay as they were.
        for (size_t at = 0; at < 960; ++at)
            EXPECT_EQ(after[at], nametables[at]) << at;
        EXPECT_EQ(after[967], nametables[967]) << "the attribute of the right edge";
        EXPECT_EQ(after[1023], nametables[1023]) << "the last attribute byte";
        return false;
    }));
}

}  // namespace

namespace {

using PencilOam = AppHarness;

constexpr uint8_t GREY1 = 50;

void EmptyScreen()
{
    krl::BufferBytes oam(g.buffer_oam_nes());
    for (int n = 0; n < 64; ++n) {
        oam[4 * n] = 240;
        oam[4 * n + 1] = 0;
        oam[4 * n + 2] = 0;
        oam[4 * n + 3] = 0;
    }
    g.set_spr8x16mode(0);
    g.set_sprbank(0);
    g.set_active_chr(0);
    g.set_activecolindex(25);
    g.set_pensize(1);
    g.set_truecolor(krl::make_color_rgb(GREY1, GREY1, GREY1).Int());
    g.set_nampixelx(13);
    g.set_nampixely(20);
    g.set_nampixelyoldx(13);
    g.set_nampixelyoldy(20);
}

std::vector<uint8_t> Oam() { return AppHarness::BufferBytes(g.buffer_oam_nes()); }

TEST_F(PencilOam, PlacesANewSpriteWithAFreeTileUnderTheBrush)
{
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        EmptyScreen();
        krl::CallScript(DrawPenOnOam);
        const std::vector<uint8_t> oam = Oam();
        EXPECT_EQ(oam[0], 16);
        EXPECT_EQ(oam[2], 2);
        EXPECT_EQ(oam[3], 8);
        EXPECT_EQ(PagePixel(oam[1], 5, 3), GREY1);
        EXPECT_EQ(oam[4], 240) << "entry 1 untouched";
        EXPECT_EQ(oam[5], 0);
        // Painted again over the same sprite: its tile is used, no new sprite.
        const uint8_t tile = oam[1];
        g.set_nampixelx(14);
        g.set_nampixelyoldx(14);
        krl::CallScript(DrawPenOnOam);
        EXPECT_EQ(Oam()[1], tile);
        EXPECT_EQ(Oam()[4], 240);
        EXPECT_EQ(PagePixel(tile, 6, 3), GREY1);
        return false;
    }));
}

// The screen as the NES shows the document's bytes, by the tests' own reference of the PPU:
// background and sprites on, from the editor's background and sprite pages.
std::vector<int> NesPicture()
{
    krl::CallScript(ChrRenderToRaw, 0);
    krl::CallScript(ChrRenderToRaw, 1);
    const std::vector<uint8_t> chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const std::vector<uint8_t> nametables = AppHarness::BufferBytes(g.buffer_nam_nes());
    const std::vector<uint8_t> palette = AppHarness::BufferBytes(g.buffer_dat_nes()), oam = Oam();
    emulator::PpuState ppu;
    ppu.ctrl = (g.sprbank() & 1) << 3 | (g.bgbank() & 1) << 4;
    ppu.mask = 0x1E;
    ppu.palette = std::span(palette).first(32);
    ppu.nametables = std::span(nametables).first(2048);
    ppu.chr = std::span(chr).first(8192);
    ppu.oam = oam;
    return emulator::ScreenIndices(ppu);
}

// Every palette entry its own colour, so that the sprite's pixel shows whatever lies behind it.
TEST_F(PencilOam, TheNesPictureOfTheStrokeChangesOnlyUnderThePointer)
{
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        EmptyScreen();
        krl::BufferBytes palette(g.buffer_dat_nes());
        for (int entry = 0; entry < 32; ++entry)
            palette[entry] = static_cast<uint8_t>(entry);
        const std::vector<int> before = NesPicture();
        krl::CallScript(DrawPenOnOam);
        const std::vector<int> after = NesPicture();
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 256; ++x) {
                const size_t at = size_t(y) * 256 + size_t(x);
                if (x == 13 && y == 20)
                    EXPECT_EQ(after[at], 25) << "colour 1 of sprite sub-palette 2";
                else
                    EXPECT_EQ(after[at], before[at]) << x << "," << y;
            }
        return false;
    }));
}

void PutSprite(int n, int y, int tile, int attributes, int x)
{
    krl::BufferBytes oam(g.buffer_oam_nes());
    oam[4 * n] = static_cast<uint8_t>(y);
    oam[4 * n + 1] = static_cast<uint8_t>(tile);
    oam[4 * n + 2] = static_cast<uint8_t>(attributes);
    oam[4 * n + 3] = static_cast<uint8_t>(x);
}

// A sprite the pencil placed, then moved away or given another sub-palette before the next call:
// that call places a new sprite in the cell and leaves the old one where and as it is.
TEST_F(PencilOam, ASpriteChangedBetweenCallsIsNotPulledBack)
{
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        const struct {
            const char* change;
            int x, attributes, colour;
        } cases[] = {{"moved", 80, 2, 25}, {"another sub-palette", 8, 1, 25}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.change);
            EmptyScreen();
            krl::CallScript(DrawPenOnOam);
            const uint8_t tile = Oam()[1];
            PutSprite(0, 16, tile, c.attributes, c.x);
            g.set_activecolindex(c.colour);
            krl::CallScript(DrawPenOnOam);
            const std::vector<uint8_t> oam = Oam();
            EXPECT_EQ(std::vector<uint8_t>(oam.begin(), oam.begin() + 4),
                (std::vector<uint8_t>{16, tile, uint8_t(c.attributes), uint8_t(c.x)}));
            EXPECT_EQ(oam[4], 16);
            EXPECT_NE(oam[5], tile);
            EXPECT_EQ(oam[6], 2);
            EXPECT_EQ(oam[7], 8);
        }
        return false;
    }));
}

TEST_F(PencilOam, FlippedSpritesAreCoveredAndBlankedOnesHidden)
{
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        // A flipped sprite (its tile not blank) does not match: a new one is placed over it.
        EmptyScreen();
        krl::BufferBytes page(g.buffer_chr0_rgba());
        const int corner = (9 / 16 * 8 * 128 + 9 % 16 * 8) * 4;
        page[corner] = page[corner + 1] = page[corner + 2] = 100;
        PutSprite(0, 16, 9, 0x42, 8);
        krl::CallScript(DrawPenOnOam);
        std::vector<uint8_t> oam = Oam();
        EXPECT_EQ(std::vector<uint8_t>(oam.begin(), oam.begin() + 4), (std::vector<uint8_t>{16, 9, 0x42, 8}));
        EXPECT_EQ(std::vector<uint8_t>(oam.begin() + 4, oam.begin() + 8), (std::vector<uint8_t>{16, oam[5], 2, 8}));
        // Its tile's only pixel painted with colour 0: the sprite is hidden.
        EmptyScreen();
        const uint8_t tile = oam[5];
        PutSprite(0, 16, tile, 2, 8);
        g.set_truecolor(0);
        krl::CallScript(DrawPenOnOam);
        EXPECT_EQ(PagePixel(tile, 5, 3), 0);
        EXPECT_EQ(Oam()[0], 240);
        return false;
    }));
}

TEST_F(PencilOam, RefusesIn8x16ModeAndOverMisalignedSprites)
{
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        EmptyScreen();
        g.set_spr8x16mode(1);
        const std::vector<uint8_t> before = Oam(), page = Page();
        krl::CallScript(DrawPenOnOam);
        EXPECT_EQ(Oam(), before);
        EXPECT_EQ(krl::instance_number(qor::object::obj_not8x8mode).Int(), 1);
        EmptyScreen();
        krl::BufferBytes oam(g.buffer_oam_nes());
        oam[0] = 16;
        oam[2] = 2;
        oam[3] = 12;
        const std::vector<uint8_t> misaligned = Oam();
        krl::CallScript(DrawPenOnOam);
        EXPECT_EQ(Oam(), misaligned);
        EXPECT_EQ(Page(), page);
        EXPECT_EQ(krl::instance_number(qor::object::obj_misalignedsprite).Int(), 1);
        return false;
    }));
}

}  // namespace

namespace {

// A press that comes with the pointer's jump onto the canvas, no frame between (a pen, a touch, a
// press right after a click on the palette panel): the stroke begins at the press, not where the
// pointer was a frame before. The pointer rests first on canvas pixel (200, 100), then clicks the
// palette panel's entry 3 (colour 3 of the background row), then jumps to the pixel pressed; the
// pencil at size 1.
using PencilPress = AppHarness;

constexpr int PALETTE_X = 74, PALETTE_Y = 320, REST_X = 200, REST_Y = 100;

struct Pressed {
    const char* canvas;
    void (*open)();
    std::pair<int, int> (*place)(int x, int y);  // the room place of a canvas pixel
    int x, y;
    void (*expect)(int x, int y, const std::vector<uint8_t>& pageBefore, const std::vector<uint8_t>& oamBefore);
};

std::pair<int, int> ChrPlace(int x, int y)
{
    const double z = g.viewchrz();
    return {krl::Value(g.middle_area_x() + x * z + z / 2).Int(), krl::Value(g.workspace_y() + y * z + z / 2).Int()};
}

std::pair<int, int> NametablePlace(int x, int y)
{
    const double z = g.viewz();
    return {krl::Value(g.nam_area_x() + x * z + z / 2 - g.viewx()).Int(),
        krl::Value(g.nam_area_y() + y * z + z / 2 - g.viewy()).Int()};
}

void SmallPencil()
{
    g.set_activetool(PENCIL);
    g.set_pensize(1);
}

const Pressed PRESSES[] = {
    {"the CHR page",
        [] {
            krl::CallScript(BtScrModuleChr);
            g.set_viewchrx(0);
            g.set_viewchry(0);
            SmallPencil();
        },
        ChrPlace, 20, 20,
        [](int x, int y, const std::vector<uint8_t>& page, const std::vector<uint8_t>&) {
            ExpectOnlyPixel(page, x, y);
        }},
    // Draw Pixels: the pixel of the tile the pressed cell shows.
    {"the nametable",
        [] {
            krl::CallScript(BtScrModuleNam);
            g.set_freedraw(false);
            g.set_bgbank(0);
            SmallPencil();
        },
        NametablePlace, 20, 20,
        [](int x, int y, const std::vector<uint8_t>& page, const std::vector<uint8_t>&) {
            const int tile = CellTile(x / 8, y / 8);
            ExpectOnlyPixel(page, tile % 16 * 8 + x % 8, tile / 16 * 8 + y % 8);
        }},
    // One sprite, on the 8 x 8 grid that lies one pixel down.
    {"the sprite screen",
        [] {
            krl::CallScript(BtScrModuleOam);
            SmallPencil();
        },
        NametablePlace, 13, 20,
        [](int, int, const std::vector<uint8_t>&, const std::vector<uint8_t>& before) {
            const std::vector<uint8_t> oam = AppHarness::BufferBytes(g.buffer_oam_nes());
            std::vector<int> changed;
            for (int entry = 0; entry < 64; ++entry)
                if (!std::equal(oam.begin() + 4 * entry, oam.begin() + 4 * entry + 4, before.begin() + 4 * entry))
                    changed.push_back(entry);
            ASSERT_EQ(changed.size(), 1U);
            EXPECT_EQ(oam[size_t(4 * changed[0])], 16) << "Y";
            EXPECT_EQ(oam[size_t(4 * changed[0] + 3)], 8) << "X";
        }},
};

TEST_F(PencilPress, APressAfterAClickElsewherePaintsOnlyAtThePress)
{
    for (const Pressed& press : PRESSES) {
        SCOPED_TRACE(press.canvas);
        std::vector<uint8_t> page, oam;
        SetDrawn(true);
        ExpectCleanRun(RunSteps({
            Do([&] { press.open(); }),
            Move([&] { return press.place(REST_X, REST_Y); }),
            Wait(2),
            Move(PALETTE_X, PALETTE_Y),
            Wait(1),
            Press(),
            Wait(1),
            Release(),
            Wait(2),
            Do([&] {
                EXPECT_EQ(g.drawwhere(), qor::drawn::PALETTE) << "the click was the palette panel's";
                page = Page();
                oam = AppHarness::BufferBytes(g.buffer_oam_nes());
            }),
            Move([&] { return press.place(press.x, press.y); }),
            Press(),
            Wait(3),
            Release(),
            Wait(2),
            Check([&] { press.expect(press.x, press.y, page, oam); }),
        }));
    }
}

// A stroke pressed on the blank strip just below a canvas and moved up onto its bottom row, after an
// earlier stroke and a rest on the canvas far off: the pointer crossed only the strip and that row
// with the button held, so every canvas place that changes lies within the brush's reach of the
// column the pointer rose along; a line from the resting place would change places far from it.
using PencilFromBeside = AppHarness;

using Place = std::pair<int, int>;

// The nametable shows tile (column + 32 row) mod 256 in each cell, so that a line across the view
// paints other tiles than the cells at its end.
void SeedNametable()
{
    const std::span<uint8_t> cells = krl::bytes(g.buffer_nam_nes()).Span(0, 960);
    for (size_t cell = 0; cell < cells.size(); ++cell)
        cells[cell] = static_cast<uint8_t>(cell % 256);
    krl::CallScript(SurfUpdateAll);
}

// Page pixels that differ from `before`, as (x, y).
std::vector<Place> ChangedPagePixels(const std::vector<uint8_t>& before)
{
    const std::vector<uint8_t> after = Page();
    std::vector<Place> changed;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (after[size_t(y * 128 + x) * 4] != before[size_t(y * 128 + x) * 4])
                changed.push_back({x, y});
    return changed;
}

// Of the nametable pixels that show page pixel `pixel`, the one nearest to `entry`: a tile shows at
// several cells, and only one of them need lie on the pointer's way.
Place NearestShowing(Place pixel, Place entry)
{
    const std::vector<uint8_t> cells = AppHarness::BufferBytes(g.buffer_nam_nes());
    const auto distance = [&](Place p) { return std::abs(p.first - entry.first) + std::abs(p.second - entry.second); };
    Place nearest{-1000, -1000};
    for (int cell = 0; cell < 960; ++cell) {
        const int tile = cells[size_t(cell)];
        if (tile % 16 != pixel.first / 8 || tile / 16 != pixel.second / 8)
            continue;
        const Place shown{cell % 32 * 8 + pixel.first % 8, cell / 32 * 8 + pixel.second % 8};
        if (distance(shown) < distance(nearest))
            nearest = shown;
    }
    return nearest;
}

// Of each sprite that changed and shows, its pixel nearest to `entry`.
std::vector<Place> ChangedSprites(const std::vector<uint8_t>& before, Place entry)
{
    const std::vector<uint8_t> oam = AppHarness::BufferBytes(g.buffer_oam_nes());
    std::vector<Place> changed;
    for (size_t at = 0; at < 256; at += 4) {
        if (std::equal(oam.begin() + long(at), oam.begin() + long(at) + 4, before.begin() + long(at)) || oam[at] >= 240)
            continue;
        const int x = oam[at + 3], y = oam[at] + 1;
        changed.push_back({std::clamp(entry.first, x, x + 7), std::clamp(entry.second, y, y + 7)});
    }
    return changed;
}

struct Kept {
    std::vector<uint8_t> page, oam;
};

struct FromBeside {
    const char* canvas;
    void (*open)();
    Place (*place)(int x, int y);  // the room place of a canvas pixel
    int size;
    Place rest, entry;  // canvas pixels; the entry on the canvas's bottom row
    std::vector<Place> (*changed)(const Kept& before, Place entry);
};

void OpenChr()
{
    krl::CallScript(BtScrModuleChr);
    g.set_viewchrx(0);
    g.set_viewchry(0);
    g.set_activecolindex(3);
}

void OpenNametable()
{
    krl::CallScript(BtScrModuleNam);
    SeedNametable();
    g.set_freedraw(false);
    g.set_bgbank(0);
    g.set_activecolindex(3);
}

void OpenSprites()
{
    krl::CallScript(BtScrModuleOam);
    g.set_activecolindex(17);
}

std::vector<Place> ChrChanges(const Kept& before, Place) { return ChangedPagePixels(before.page); }

std::vector<Place> NametableChanges(const Kept& before, Place entry)
{
    std::vector<Place> changed;
    for (const Place& pixel : ChangedPagePixels(before.page))
        changed.push_back(NearestShowing(pixel, entry));
    return changed;
}

std::vector<Place> SpriteChanges(const Kept& before, Place entry) { return ChangedSprites(before.oam, entry); }

// The CHR view shows the whole page at zoom 2 (rows 0-127), the nametable view and the sprite screen
// the whole nametable at zoom 1 (rows 0-239).
const FromBeside FROM_BESIDE[] = {
    {"the CHR page, size 1", OpenChr, ChrPlace, 1, {100, 40}, {20, 127}, ChrChanges},
    {"the CHR page, size 4", OpenChr, ChrPlace, 4, {100, 40}, {20, 127}, ChrChanges},
    {"the nametable, size 1", OpenNametable, NametablePlace, 1, {200, 100}, {20, 239}, NametableChanges},
    {"the nametable, size 4", OpenNametable, NametablePlace, 4, {200, 100}, {20, 239}, NametableChanges},
    {"the sprite screen, size 1", OpenSprites, NametablePlace, 1, {200, 100}, {20, 239}, SpriteChanges},
    {"the sprite screen, size 4", OpenSprites, NametablePlace, 4, {200, 100}, {20, 239}, SpriteChanges},
};

TEST_F(PencilFromBeside, AStrokeComingOntoACanvasPaintsOnlyWhereThePointerWent)
{
    for (const FromBeside& stroke : FROM_BESIDE) {
        SCOPED_TRACE(stroke.canvas);
        Kept before;
        const auto beside = [&] {
            const Place entry = stroke.place(stroke.entry.first, stroke.entry.second);
            return Place{entry.first, entry.second + 4};
        };
        SetDrawn(true);
        ExpectCleanRun(RunSteps({
            Do([&] {
                stroke.open();
                g.set_activetool(PENCIL);
                g.set_pensize(stroke.size);
            }),
            Move([&] { return stroke.place(stroke.rest.first, stroke.rest.second); }),
            Wait(2),
            Press(),
            Wait(1),
            Release(),
            Wait(3),
            Move(beside),
            Wait(2),
            Do([&] {
                before = {Page(), AppHarness::BufferBytes(g.buffer_oam_nes())};
            }),
            Press(),
            Wait(2),
            Check([&] {
                EXPECT_EQ(g.mousecontext(), qor::context::NONE) << "the press is beside the canvas";
                EXPECT_EQ(Page(), before.page);
                EXPECT_EQ(AppHarness::BufferBytes(g.buffer_oam_nes()), before.oam);
            }),
            Move([&] { return stroke.place(stroke.entry.first, stroke.entry.second); }),
            Wait(2),
            Release(),
            Wait(2),
            Check([&] {
                const std::vector<Place> changed = stroke.changed(before, stroke.entry);
                EXPECT_FALSE(changed.empty()) << "the entry is painted";
                std::vector<Place> off;
                for (const Place& place : changed)
                    if (std::abs(place.first - stroke.entry.first) > stroke.size
                        || place.second < stroke.entry.second - stroke.size)
                        off.push_back(place);
                EXPECT_TRUE(off.empty()) << off.size() << " places off the pointer's way, the first at "
                                         << off.front().first << ", " << off.front().second;
            }),
        }));
    }
}

}  // namespace
