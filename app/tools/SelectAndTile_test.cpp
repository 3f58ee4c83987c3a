// The select and tile tools' wiring: the gestures' effects on the controller's selections, bounds
// and options, the release's corner order, the swap start, and the stamp the gestures copy and paste
// (its picture read back against the CHR page's bytes). The per-frame rules themselves are the
// kernels' tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "AppLayer/BufferView.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Selections.h"
#include "chr/Chr.h"
#include "document/Tools.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/SelectionTools.h"

namespace {

class SelectAndTile : public AppHarness {
protected:
    // The code run, drawn, in the frame after the first draw, which makes the pictures a copy reads.
    int AfterTheFirstDraw(void (*code)())
    {
        SetDrawn(true);
        return Run([code](int frame) {
            if (frame < 2)
                return true;
            code();
            return false;
        });
    }
};

constexpr int SELECT = 5;
constexpr int TILE = 7;
using namespace harness;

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
    g.set_namtile(krl::CallScript(GetNamTile, x, y, false).Int());
}

void AtChrPixel(int x, int y)
{
    g.set_mousecontext(2);
    g.set_chrpixelx(x);
    g.set_chrpixely(y);
    g.set_chrtile(y / 8 * 16 + x / 8);
    // Where the CHR step puts the pixel on the screen, which the cursor's drawing reads.
    g.set_viewchrpixelx(g.chr_area_x() + x * g.viewchrz() - g.viewchrx());
    g.set_viewchrpixely(g.chr_area_y() + y * g.viewchrz() - g.viewchry());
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

using Bytes = std::vector<uint8_t>;

constexpr int PAGE_SIDE = 128;
constexpr int ON_NAMETABLE = 1;
constexpr int ON_CHR = 3;
constexpr int NO_SURFACE = -1;
constexpr uint8_t GREYS[4] = {0, 85, 170, 255};

// Page 0, which the nametable shows too, drawn in a pattern that differs from tile to tile, and
// its picture refilled; nothing selected and no stamp.
void SeedPage()
{
    g.set_active_chr(0);
    g.set_bgbank(0);
    std::span<uint8_t> page = krl::bytes(qor::ChrWorkingCopy(0)).Span(0, PAGE_SIDE * PAGE_SIDE * 4);
    for (int y = 0; y < PAGE_SIDE; ++y)
        for (int x = 0; x < PAGE_SIDE; ++x) {
            const size_t at = static_cast<size_t>((y * PAGE_SIDE + x) * 4);
            page[at] = page[at + 1] = page[at + 2] = GREYS[(x * 7 + y * 3 + x * y / 5) % 4];
            page[at + 3] = 255;
        }
    qor::RefillChrSurface(0);
    krl::CallScript(DestroySelections, true, false, true);
    krl::CallScript(DestroyStampSurfs);
    g.set_stampCopyW(0);
    g.set_stampCopyH(0);
}

// The w x h pixels at (x, y) of page 0's working copy, row by row.
Bytes PageArea(int x, int y, int w, int h)
{
    const std::span<uint8_t> page = krl::bytes(qor::ChrWorkingCopy(0)).Span(0, PAGE_SIDE * PAGE_SIDE * 4);
    Bytes area;
    for (int row = y; row < y + h; ++row) {
        const auto start = page.begin() + (row * PAGE_SIDE + x) * 4;
        area.insert(area.end(), start, start + w * 4);
    }
    return area;
}

// The tile in a cell of the active nametable.
int NamTile(int column, int row) { return krl::CallScript(GetNamTile, column * 8, row * 8, false).Int(); }

Bytes TileBytes(int tile) { return PageArea(tile % 16 * 8, tile / 16 * 8, 8, 8); }

// The stamp's picture at the size the last copy recorded; empty without one.
Bytes StampBytes()
{
    if (!krl::surface_exists(g.stampBitmapSurf()).Truthy())
        return {};
    return AppHarness::SurfaceBytes(g.stampBitmapSurf(), g.stampCopyW(), g.stampCopyH());
}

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
        EXPECT_TRUE(g.selectionchanged());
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

// A right drag from one corner to another on the CHR view.
void DragOnChr(int x1, int y1, int x2, int y2)
{
    AtChrPixel(x1, y1);
    SetMouse(RIGHT_PRESS);
    krl::CallScript(SelectOnChr, 0);
    AtChrPixel(x2, y2);
    SetMouse(RIGHT_HELD);
    krl::CallScript(SelectOnChr, 0);
}

// With Auto Copy on a drag copies the page's pixels into the stamp; a click without moving, or a
// drag with Auto Copy off, keeps the stamp as it was.
TEST_F(SelectAndTile, ASelectDragCopiesItsPixelsUnlessOnePixelOrAutoCopyOff)
{
    ExpectCleanRun(AfterTheFirstDraw([] {
        SeedPage();
        g.set_activetool(SELECT);
        g.set_autocopyselection(true);
        DragOnChr(9, 7, 2, 3);
        EXPECT_EQ(g.stampCopyW(), 8);
        EXPECT_EQ(g.stampCopyH(), 5);
        const Bytes copied = StampBytes();
        EXPECT_EQ(copied, PageArea(2, 3, 8, 5));
        DragOnChr(40, 41, 40, 41);
        EXPECT_EQ(g.chrselw(), 1);
        EXPECT_EQ(g.chrselh(), 1);
        EXPECT_EQ(g.stampCopyW(), 8) << "a one-pixel selection is not copied";
        EXPECT_EQ(StampBytes(), copied);
        g.set_autocopyselection(false);
        DragOnChr(60, 60, 70, 75);
        EXPECT_EQ(g.chrselw(), 11);
        EXPECT_EQ(g.stampCopyW(), 8) << "Auto Copy off";
        EXPECT_EQ(StampBytes(), copied);
        SetMouse({});
    }));
}

// A left hold pastes the stamp at the pointer in every frame it is held; with Shift it selects.
TEST_F(SelectAndTile, ALeftHoldPastesEveryFrameAndShiftSelectsInstead)
{
    SetDrawn(true);
    ExpectCleanRun(RunSteps({
        Do([] {
            SeedPage();
            g.set_activetool(SELECT);
            g.set_supertiling(false);
            g.set_drawwhere(ON_CHR);
            g.set_lastcontextselection(2);
            g.set_chrpixelselection(Array4(0, 0, 7, 7));
            krl::CallScript(StampCopy, false, false);
            const Bytes stamp = StampBytes();
            EXPECT_EQ(stamp, TileBytes(0));
            SetMouse({false, false, true, false});
            for (const int x : {40, 72}) {
                EXPECT_NE(PageArea(x, 50, 8, 8), stamp) << x;
                AtChrPixel(x, 50);
                krl::CallScript(SelectOnChr, 0);
                EXPECT_EQ(PageArea(x, 50, 8, 8), stamp) << x;
            }
            EXPECT_EQ(PageArea(40, 50, 8, 8), stamp) << "the first frame's paste stays";
            SetMouse({});
            PressKey(qor::key::SHIFT);
        }),
        Wait(2),
        Do([] {
            const Bytes page = PageArea(0, 0, PAGE_SIDE, PAGE_SIDE);
            AtChrPixel(90, 20);
            SetMouse({true, false, true, false});
            krl::CallScript(SelectOnChr, 0);
            EXPECT_EQ(Elements(g.chrpixelselection()), (Numbers{90, 20, 90, 20}));
            EXPECT_EQ(PageArea(0, 0, PAGE_SIDE, PAGE_SIDE), page) << "nothing pasted";
            SetMouse({});
            ReleaseKey(qor::key::SHIFT);
        }),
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
    ExpectCleanRun(AfterTheFirstDraw([] {
        SeedPage();
        g.set_activetool(TILE);
        krl::CallScript(NamSetTile, 5, 3, 0x41, krl::Value());
        krl::CallScript(NamSetAttr, g.active_nam(), 3 * 32 + 5, 2);
        krl::CallScript(Render4Nams);
        AtNamPixel(5 * 8 + 2, 3 * 8 + 6);
        SetMouse(RIGHT_PRESS);
        krl::CallScript(TileToolRMB, 0);
        EXPECT_EQ(Elements(g.namtileselection()), (Numbers{5, 3, 5, 3}));
        EXPECT_EQ(g.namselw(), 1);
        EXPECT_EQ(g.namselh(), 1);
        EXPECT_EQ(Elements(g.allselectednamtiles()), (Numbers{0x41}));
        EXPECT_EQ(Elements(g.chrtileselection()), (Numbers{0x41, 0x41}));
        EXPECT_EQ(Elements(g.stamptiles()), (Numbers{0x41}));
        EXPECT_EQ(g.stampCopyW(), 8);
        EXPECT_EQ(g.stampCopyH(), 8);
        EXPECT_EQ(StampBytes(), TileBytes(0x41)) << "the stamp holds the cell's tile";
        EXPECT_EQ(g.subpal(), 2) << "the cell's sub-palette";
        EXPECT_EQ(g.activecolindex() / 4, 2);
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
            EXPECT_EQ(Elements(g.stamptiles()), (Numbers{38, 54, 70, 39, 55, 71}));
            EXPECT_EQ(g.stampCopyW(), 24);
            EXPECT_EQ(g.stampCopyH(), 16);
        }
        SetMouse({});
    }));
}

// The tiles a right drag copied, pasted by the left button into the cells under the pointer, in
// every frame it is held.
TEST_F(SelectAndTile, ALeftHoldPastesTheCopiedTilesUnderThePointer)
{
    ExpectCleanRun(AfterTheFirstDraw([] {
        SeedPage();
        g.set_activetool(TILE);
        g.set_supertiling(false);
        g.set_drawpixeltoggle(true);
        krl::CallScript(NamSetTile, 5, 3, 0x41, krl::Value());
        krl::CallScript(NamSetTile, 6, 3, 0x42, krl::Value());
        AtNamPixel(5 * 8, 3 * 8);
        SetMouse(RIGHT_PRESS);
        krl::CallScript(TileToolRMB, 0);
        AtNamPixel(6 * 8 + 4, 3 * 8 + 4);
        SetMouse(RIGHT_HELD);
        krl::CallScript(TileToolRMB, 0);
        EXPECT_EQ(Elements(g.stamptiles()), (Numbers{0x41, 0x42}));
        g.set_drawwhere(ON_NAMETABLE);
        SetMouse({false, false, true, false});
        for (const auto& [column, row] : {std::pair{10, 10}, {20, 12}}) {
            AtNamPixel(column * 8 + 3, row * 8 + 5);
            krl::CallScript(TileTool, 0);
            EXPECT_EQ(NamTile(column, row), 0x41) << column << "," << row;
            EXPECT_EQ(NamTile(column + 1, row), 0x42) << column << "," << row;
        }
        EXPECT_EQ(NamTile(10, 10), 0x41) << "the first frame's paste stays";
        SetMouse({});
    }));
}

// A tile drag on the CHR view copies its tiles with Auto Copy on; with it off one tile is still
// copied and two or more empty the stamp. Each case follows the one before.
TEST_F(SelectAndTile, AChrTileSelectionCopiesOrEmptiesTheStamp)
{
    ExpectCleanRun(AfterTheFirstDraw([] {
        SeedPage();
        g.set_activetool(TILE);
        struct Case {
            bool autoCopy;
            int first, last, width, height;  // no width: the stamp emptied
        };
        const Case cases[] = {{true, 0x12, 0x13, 16, 8}, {false, 0x23, 0x23, 8, 8}, {false, 0x23, 0x34, 0, 0}};
        for (const Case& c : cases) {
            g.set_autocopyselection(c.autoCopy);
            AtChrPixel(c.first % 16 * 8 + 3, c.first / 16 * 8 + 3);
            SetMouse(RIGHT_PRESS);
            krl::CallScript(TileToolRMB, 2);
            AtChrPixel(c.last % 16 * 8 + 3, c.last / 16 * 8 + 3);
            SetMouse(RIGHT_HELD);
            krl::CallScript(TileToolRMB, 2);
            if (c.width == 0) {
                EXPECT_EQ(g.stampBitmapSurf(), NO_SURFACE) << c.first << "-" << c.last;
                continue;
            }
            EXPECT_EQ(g.stampCopyW(), c.width) << c.first << "-" << c.last;
            EXPECT_EQ(g.stampCopyH(), c.height) << c.first << "-" << c.last;
            EXPECT_EQ(StampBytes(), PageArea(c.first % 16 * 8, c.first / 16 * 8, c.width, c.height))
                << c.first << "-" << c.last;
        }
        SetMouse({});
    }));
}

// Ctrl with a left press: the swapper starts with the 3 x 2 selection, or with a block the size of
// a one-pixel-wide selection's bounds (pixels, here) cut at the nametable's edges.
TEST_F(SelectAndTile, ASwapStartsWithTheSelectionOrABlockKeptOnTheNametable)
{
    ExpectCleanRun(RunSteps({
        Do([] {
            g.set_activetool(TILE);
            PressKey(qor::key::CTRL);
        }),
        Wait(2),
        Do([] {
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
            ReleaseKey(qor::key::CTRL);
        }),
    }));
}

}  // namespace
