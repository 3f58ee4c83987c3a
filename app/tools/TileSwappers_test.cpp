// The tile drags' wiring through the real frame: the drag actor made as the Tile tool makes it, the
// mouse moved and let go over the view or off it. The drops' rules are the kernels' tests.

#include <gtest/gtest.h>

#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "base/Selections.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/ChrViewPointer_test.h"
#include "tools/NametablePointer_test.h"
#include "document/Tools.h"

namespace {

using TileSwappers = AppHarness;

using namespace harness;
constexpr int PAGE_BYTES = 128 * 128 * 4;

// One above the controller, as the Tile tool makes the drag.
double ControllerDepth() { return krl::variable_instance_get(qor::object::g, "depth").Real(); }

std::vector<uint8_t> Page() { return AppHarness::BufferBytes(g.buffer_chr0_rgba()); }

// Tile t's pixels: grey (t + row + column) % 4, so the first pixels of tiles tell them apart in fours.
void SeedPage()
{
    std::span<uint8_t> page = krl::bytes(g.buffer_chr0_rgba()).Span(0, PAGE_BYTES);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int tile = y / 8 * 16 + x / 8;
            const int grey = g.rawattrcolors((tile + (y % 8) * (x % 8 + 1)) % 4).Int();
            for (int c = 0; c < 3; ++c)
                page[static_cast<size_t>((y * 128 + x) * 4 + c)] = static_cast<uint8_t>(grey);
            page[static_cast<size_t>((y * 128 + x) * 4 + 3)] = 255;
        }
    krl::CallScript(SurfUpdateAll);
}

std::vector<uint8_t> TilePixels(const std::vector<uint8_t>& page, int tile)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8 * 4; ++x)
            pixels.push_back(page[static_cast<size_t>((tile / 16 * 8 + y) * 128 * 4 + tile % 16 * 32 + x)]);
    return pixels;
}

void StartChrDrag()
{
    krl::CallScript(SelectionChangedTrue);
    krl::instance_create_depth(0, 0, ControllerDepth() - 1, qor::object::obj_tileswapper);
    krl::CallScript(DestroySelections, false, false, true);
    krl::CallScript(GetAllSelectedChrTiles);
}

struct ChrDrop {
    int releaseX;                    // page pixel of the release, row 1; -1: off the view
    std::vector<int> positions;      // which old tile positions 0-3 hold
    std::vector<uint8_t> nametable;  // nametable bytes 0-3 after
};

TEST_F(TileSwappers, AChrBlockDroppedOneTileRightShiftsTheRowAndTheNametableFollows)
{
    const std::vector<ChrDrop> drops{
        {9, {3, 0, 1, 2}, {1, 2, 3, 0}},
        {1, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {-1, {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    std::vector<uint8_t> before;
    Steps steps;
    for (size_t at = 0; at < drops.size(); ++at) {
        const ChrDrop& drop = drops[at];
        steps.insert(steps.end(),
            {
                Do([] {
                    krl::CallScript(BtScrModuleChr);
                    g.set_active_chr(0);
                    g.set_bgbank(0);
                    g.set_viewchrx(0);
                    g.set_viewchry(0);
                    SeedPage();
                    for (int cell = 0; cell < 4; ++cell)
                        krl::CallScript(NamSetTile, cell, 0, cell, krl::Value());
                    g.set_chrtileselection(krl::Value::Array({0, 2}));
                    krl::CallScript(GetAllSelectedChrTiles);
                    tools_test::PointAtChrPixel(1, 1);
                }),
                Wait(2),
                Do([&] {
                    before = Page();
                    StartChrDrag();
                    EXPECT_EQ(g.chrtilestoswapA().ArrayLength(), 3);
                    if (drop.releaseX >= 0)
                        tools_test::PointAtChrPixel(drop.releaseX, 1);
                    else
                        MoveMouse(2, 2);
                }),
                Wait(4),
                Check([&, at] {
                    EXPECT_EQ(krl::instance_number(qor::object::obj_tileswapper).Int(), 0) << at;
                    const std::vector<uint8_t> after = Page();
                    for (int place = 0; place < 4; ++place)
                        EXPECT_EQ(
                            TilePixels(after, place), TilePixels(before, drop.positions[static_cast<size_t>(place)]))
                            << "case " << at << " place " << place;
                    const std::span<uint8_t> nam = qor::NametableBytes();
                    EXPECT_EQ(std::vector<uint8_t>(nam.begin(), nam.begin() + 4), drop.nametable) << "case " << at;
                    if (drop.releaseX >= 0) {
                        EXPECT_EQ(g.lastcontextselection(), 2);
                        EXPECT_EQ(g.chrtileselection(0).Int(), drop.releaseX / 8);
                    } else {
                        EXPECT_EQ(g.chrtileselection(0).Real(), -1) << "a cancel leaves no selection";
                    }
                }),
                Wait(4),
            });
    }
    ExpectCleanRun(RunSteps(steps));
}

// Pressing on the pixel column just right of a multi-tile selection, or the row just below it,
// still picks up the whole selection; a press beyond picks up the pressed tile alone.
TEST_F(TileSwappers, APressAtTheSelectionsFarEdgesStillPicksUpTheWholeSelection)
{
    struct Press {
        int x, y;
        int dragged;
    };
    const std::vector<Press> presses{{24, 1, 3}, {1, 8, 3}, {25, 1, 1}, {1, 9, 1}};
    Steps steps;
    for (const Press& press : presses)
        steps.insert(steps.end(),
            {
                Do([&] {
                    krl::CallScript(BtScrModuleChr);
                    g.set_viewchrx(0);
                    g.set_viewchry(0);
                    g.set_chrtileselection(krl::Value::Array({0, 2}));
                    krl::CallScript(GetAllSelectedChrTiles);
                    tools_test::PointAtChrPixel(press.x, press.y);
                }),
                Wait(2),
                Do([&] {
                    StartChrDrag();
                    EXPECT_EQ(g.chrtilestoswapA().ArrayLength(), press.dragged) << press.x << "," << press.y;
                    MoveMouse(2, 2);  // let go off the view: nothing changes
                }),
                Wait(4),
            });
    ExpectCleanRun(RunSteps(steps));
}

struct NamDrop {
    const char* name;
    int releaseColumn;           // -1: off the nametable
    bool pixels, palettes;       // the Draw Pixels and Draw Attrs switches
    std::vector<uint8_t> tiles;  // cells 0-7 after
    uint8_t palette;             // cell 2's sub-palette after
    int selectionLeft;           // -1: no selection
};

// Cells 2-4 of row 0 (tiles 12-14, quadrant 1 in palette 3, quadrant 2 in palette 1) dropped one
// cell right, or let go off the view. The freed cell 2 takes the quadrant of cell 5, written last.
TEST_F(TileSwappers, ANametableBlockDroppedOneCellRightMovesAlongWithItsPalettes)
{
    const std::vector<NamDrop> drops{
        {"both", 3, true, true, {10, 11, 15, 12, 13, 14, 16, 17}, 1, 3},
        {"tiles only", 3, true, false, {10, 11, 15, 12, 13, 14, 16, 17}, 3, 3},
        {"palettes only", 3, false, true, {10, 11, 12, 13, 14, 15, 16, 17}, 1, 3},
        {"off the view", -1, true, true, {10, 11, 12, 13, 14, 15, 16, 17}, 3, -1},
    };
    const auto aimAtColumn = [](int column) { tools_test::PointAtNametablePixel(column * 8 + 3, 3); };
    Steps steps;
    for (const NamDrop& drop : drops)
        steps.insert(steps.end(),
            {
                Do([&] {
                    krl::CallScript(BtScrModuleNam);
                    g.set_active_nam(0);
                    for (int cell = 0; cell < 8; ++cell)
                        krl::CallScript(NamSetTile, cell, 0, 10 + cell, krl::Value());
                    for (int cell = 0; cell < 8; ++cell)
                        krl::CallScript(NamSetAttr, 0, cell, cell / 2 == 1 ? 3 : cell / 2 == 2 ? 1 : 0);
                    g.set_namtileselection(krl::Value::Array({2, 0, 4, 0}));
                    krl::CallScript(GetAllSelectedNamTiles);
                    aimAtColumn(2);
                }),
                Wait(2),
                Do([&] {
                    g.set_drawpixeltoggle(drop.pixels);
                    g.set_drawattrtoggle(drop.palettes);
                    krl::CallScript(SelectionChangedTrue);
                    krl::instance_create_depth(0, 0, ControllerDepth() - 1, qor::object::obj_tileswappernam);
                    krl::CallScript(DestroySelections, true, false, false);
                    if (drop.releaseColumn >= 0)
                        aimAtColumn(drop.releaseColumn);
                    else
                        MoveMouse(2, 2);
                }),
                Wait(4),
                Check([&] {
                    EXPECT_EQ(krl::instance_number(qor::object::obj_tileswappernam).Int(), 0) << drop.name;
                    const std::span<uint8_t> nam = qor::NametableBytes();
                    EXPECT_EQ(std::vector<uint8_t>(nam.begin(), nam.begin() + 8), drop.tiles) << drop.name;
                    EXPECT_EQ(krl::CallScript(NamGetAttr, 0, 2 * 8, 0).Int(), drop.palette) << drop.name;
                    EXPECT_EQ(g.namtileselection(0).Int(), drop.selectionLeft) << drop.name;
                    if (drop.selectionLeft >= 0) {
                        EXPECT_EQ(g.namtileselection(2).Int(), drop.selectionLeft + 2) << drop.name;
                    }
                }),
                Wait(4),
            });
    ExpectCleanRun(RunSteps(steps));
}

}  // namespace
