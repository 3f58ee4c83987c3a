// The select and tile tools' wiring: the gestures' effects on the controller's selections, bounds
// and options, the release's corner order, and the swap start. The per-frame rules themselves are
// the kernels' tests; the stamp copy and paste are not built yet, so only what surrounds them is
// checked here.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "shell/Controller.h"
#include "tools/SelectionTools.h"
#include "tools/Tools.h"

namespace {

using SelectAndTile = AppHarness;

constexpr int SELECT = 5;
constexpr int TILE = 7;
constexpr int READY = 3;
constexpr int KEY_CTRL = 17;

struct Mouse {
    bool pressL = false, pressR = false, heldL = false, heldR = false, releaseL = false, releaseR = false;
};

void SetMouse(Mouse m)
{
    krl::SetGlobal<"MouseCheckPressL">(m.pressL);
    krl::SetGlobal<"MouseCheckPressR">(m.pressR);
    krl::SetGlobal<"MouseCheckL">(m.heldL);
    krl::SetGlobal<"MouseCheckR">(m.heldR);
    krl::SetGlobal<"MouseCheckReleaseL">(m.releaseL);
    krl::SetGlobal<"MouseCheckReleaseR">(m.releaseR);
}

constexpr Mouse RIGHT_PRESS{false, true, false, true};
constexpr Mouse RIGHT_HELD{false, false, false, true};
constexpr Mouse RIGHT_RELEASE{false, false, false, false, false, true};

void AtNamPixel(int x, int y)
{
    g.set_mousecontext(0);
    g.set_nampixelx(x);
    g.set_nampixely(y);
    g.set_namtile(krl::CallScript(GetNamTile, x, y, false).Real());
}

void AtChrPixel(int x, int y)
{
    g.set_mousecontext(2);
    g.set_chrpixelx(x);
    g.set_chrpixely(y);
    g.set_chrtile(y / 8 * 16 + x / 8);
}

using Numbers = std::vector<double>;

Numbers Elements(const krl::Value& array)
{
    Numbers numbers;
    for (int at = 0; at < array.ArrayLength(); ++at)
        numbers.push_back(array[at].Real());
    return numbers;
}

krl::Value Array4(int a, int b, int c, int d) { return krl::Value::Array({a, b, c, d}); }

TEST_F(SelectAndTile, ARightDragSelectsPixelsAndTheReleaseOrdersTheCorners)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(SELECT);
        AtNamPixel(10, 20);
        SetMouse(RIGHT_PRESS);
        krl::CallScript(SelectOnNam, 0);
        AtNamPixel(3, 5);
        SetMouse(RIGHT_HELD);
        krl::CallScript(SelectOnNam, 0);
        EXPECT_EQ(Elements(g.nampixelselection()), (Numbers{10, 20, 3, 5}));
        EXPECT_EQ(g.lastcontextselection(), 0);
        EXPECT_TRUE(krl::Value(g.selectionchanged()).Truthy());
        EXPECT_EQ(g.namsell(), 3);
        EXPECT_EQ(g.namselr(), 11);
        EXPECT_EQ(g.namselu(), 5);
        EXPECT_EQ(g.namseld(), 21);
        EXPECT_EQ(g.namselw(), 8);
        EXPECT_EQ(g.namselh(), 16);
        SetMouse(RIGHT_RELEASE);
        krl::CallScript(ReorderSelections);
        EXPECT_EQ(Elements(g.nampixelselection()), (Numbers{3, 5, 10, 20}));
        SetMouse({});
    }));
}

TEST_F(SelectAndTile, EachCanvasClearsOnlyItsOwnSelection)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(SELECT);
        AtNamPixel(40, 50);
        SetMouse(RIGHT_PRESS);
        krl::CallScript(SelectTool, 0);
        AtChrPixel(7, 9);
        krl::CallScript(SelectTool, 2);
        EXPECT_EQ(Elements(g.nampixelselection()), (Numbers{40, 50, 40, 50}));
        EXPECT_EQ(Elements(g.chrpixelselection()), (Numbers{7, 9, 7, 9}));
        EXPECT_EQ(g.chrselw(), 1);
        EXPECT_EQ(g.chrselh(), 1);
        AtChrPixel(20, 21);
        krl::CallScript(SelectTool, 2);
        EXPECT_EQ(Elements(g.chrpixelselection()), (Numbers{20, 21, 20, 21}));
        EXPECT_EQ(Elements(g.nampixelselection()), (Numbers{40, 50, 40, 50}));
        // The sprite screen: the context is not a canvas the select tool acts on.
        g.set_mousecontext(1);
        krl::CallScript(SelectTool, 1);
        EXPECT_EQ(Elements(g.chrpixelselection()), (Numbers{20, 21, 20, 21}));
        SetMouse({});
    }));
}

TEST_F(SelectAndTile, OptionsSetSuperTilingForEachTool)
{
    ExpectCleanRun(RunInFrame([] {
        for (const auto& [tool, switches, tiling] : {std::tuple{SELECT, 3, false}, std::tuple{TILE, 4, true}}) {
            g.set_supertiling(!tiling);
            g.set_activetool(tool);
            krl::CallScript(CreateToolOptionsBtns);
            EXPECT_EQ(g.supertiling(), tiling) << tool;
            const krl::Value options = g.activeoptions();
            ASSERT_EQ(options.ArrayLength(), switches) << tool;
            for (int at = 0; at < switches; ++at)
                EXPECT_TRUE(krl::instance_exists(options[at]).Truthy()) << tool << " slot " << at;
        }
    }));
}

TEST_F(SelectAndTile, ARightClickOnACellTakesItsTile)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(TILE);
        krl::CallScript(NamSetTile, 5, 3, 0x41, krl::Value());
        AtNamPixel(5 * 8 + 2, 3 * 8 + 6);
        SetMouse(RIGHT_PRESS);
        krl::CallScript(TileToolRMB, 0);
        EXPECT_EQ(Elements(g.namtileselection()), (Numbers{5, 3, 5, 3}));
        EXPECT_EQ(g.namselw(), 1);
        EXPECT_EQ(g.namselh(), 1);
        EXPECT_EQ(Elements(g.allselectednamtiles()), (Numbers{0x41}));
        EXPECT_EQ(Elements(g.chrtileselection()), (Numbers{0x41, 0x41}));
        EXPECT_EQ(Elements(g.stamptiles()), (Numbers{0x41}));
        SetMouse({});
    }));
}

TEST_F(SelectAndTile, ABlockDragKeepsTheEarlierChrTile)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(TILE);
        for (const double earlier : {9.0, -1.0}) {
            g.set_chrtileselection(krl::Value::Array({earlier, earlier}));
            for (int column = 2; column < 5; ++column)
                for (int row = 6; row < 8; ++row)
                    krl::CallScript(NamSetTile, column, row, column * 16 + row, krl::Value());
            AtNamPixel(2 * 8, 6 * 8);
            SetMouse(RIGHT_PRESS);
            krl::CallScript(TileOnNam, 1);
            AtNamPixel(4 * 8 + 7, 7 * 8 + 7);
            SetMouse(RIGHT_HELD);
            krl::CallScript(TileOnNam, 1);
            EXPECT_EQ(Elements(g.allselectednamtiles()), (Numbers{38, 54, 70, 39, 55, 71}));
            EXPECT_EQ(Elements(g.chrtileselection()), (Numbers{earlier, earlier}));
        }
        SetMouse({});
    }));
}

// Ctrl with a left press: the swapper starts with the 3 x 2 selection, or with a block the size of
// a one-pixel-wide selection's bounds (pixels, here) cut at the nametable's edges.
TEST_F(SelectAndTile, ASwapStartsWithTheSelectionOrABlockKeptOnTheNametable)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == READY) {
            g.set_activetool(TILE);
            PressKey(KEY_CTRL);
        }
        if (frame == READY + 2) {
            g.set_namtileselection(Array4(-1, -1, -1, -1));
            g.set_namselw(48);
            g.set_namselh(40);
            AtNamPixel(30 * 8, 28 * 8);
            SetMouse({true, false, true, false});
            krl::CallScript(TileOnNam, 0);
            EXPECT_TRUE(krl::instance_exists(qor::object::obj_tileswappernam).Truthy());
            EXPECT_EQ(g.namselw(), 2) << "the block stops at column 31";
            EXPECT_EQ(g.namselh(), 2) << "and at row 29";
            EXPECT_EQ(Elements(g.namtileselection()), (Numbers{-1, -1, -1, -1})) << "the swapper holds it now";
            SetMouse({});
            ReleaseKey(KEY_CTRL);
        }
        return frame < READY + 2;
    }));
}

}  // namespace
