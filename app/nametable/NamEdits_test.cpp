// The bulk edits' wiring: the commands' flags, the deletions that find nothing to delete, and the
// random page in the runtime's generator.

#include <gtest/gtest.h>

#include <vector>

#include "chr/Chr.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Shell.h"

KRL_DECLARE_SCRIPT(BtScrClearNam);
KRL_DECLARE_SCRIPT(BtScrRandomCHR);
KRL_DECLARE_SCRIPT(NamDeleteTiles);
KRL_DECLARE_SCRIPT(NamDeletePixels);
KRL_DECLARE_SCRIPT(FloodFillNamSlow);

namespace {

using NamEditsWiring = AppHarness;

// The flood fill gets its start cell as arguments but finds its grids and colours in the running
// instance, so the test needs accessors for those variables.
#define QOR_TEST_FILL_VARIABLES(X) X(namgrid, Any) X(maskgrid, Any) X(prev_color, Real) X(new_color, Real)
KRL_INSTANCE(TestFill, QOR_TEST_FILL_VARIABLES)
using Bytes = std::vector<uint8_t>;

// Lowers the flags an edit raises, so that one found up afterwards was raised by the command under
// test.
void ClearFlags()
{
    g.set_save(false);
    g.set_qorunsaved(false);
    for (int flag = 0; flag < 11; ++flag)
        g.set_surfneedsupdate(flag, false);
}

// Has to look at the same flags as ClearFlags: one left out there could be up before the edit
// starts.
bool AnyFlag()
{
    bool any = g.save() || g.qorunsaved();
    for (int flag = 0; flag < 11; ++flag)
        any = any || g.surfneedsupdate(flag).Truthy();
    return any;
}

TEST_F(NamEditsWiring, ClearingTheNametableRaisesTheEditFlags)
{
    ExpectCleanRun(RunInFrame([] {
        ClearFlags();
        g.set_active_nam(2);
        g.set_emptytilenam(255);
        krl::CallScript(BtScrClearNam);
        const std::span<uint8_t> nam = qor::NametableBytes();
        // Nametable 2 starts at byte 2 * 1024 = 2048. The count of 1024 takes in the 64 attribute
        // bytes after the 960 cells, which ClearNAM overwrites too.
        EXPECT_EQ(std::count(nam.begin() + 2048, nam.begin() + 3072, 255), 1024);
        EXPECT_TRUE(g.save() && g.qorunsaved());
        EXPECT_TRUE(g.surfneedsupdate(2).Truthy());
    }));
}

TEST_F(NamEditsWiring, DeletingWithoutASelectionChangesNothing)
{
    ExpectCleanRun(RunInFrame([] {
        // A copy, not a span: NametableBytes gives a view of the live bytes, which would equal
        // itself whatever the commands did.
        const Bytes nam(qor::NametableBytes().begin(), qor::NametableBytes().end());
        const std::span<uint8_t> copy = krl::bytes(qor::ChrWorkingCopy(0)).Span(0, 65536);
        const Bytes page(copy.begin(), copy.end());
        ClearFlags();
        g.set_drawwhere(1);
        EXPECT_FALSE(krl::CallScript(NamDeleteTiles).Truthy());
        krl::CallScript(NamDeletePixels);  // nothing selected, even after the start-up's empty copy area
        g.set_drawwhere(3);
        // The nametable selection is now complete, but the pointer works on another view.
        // NamDeleteTiles checks the view before the selection, and NamDeletePixels never looks at
        // the nametable's tile selection.
        g.set_namtileselection(krl::Value::Array({0, 0, 1, 1}));
        EXPECT_FALSE(krl::CallScript(NamDeleteTiles).Truthy());
        krl::CallScript(NamDeletePixels);
        g.set_drawwhere(2);  // another view
        krl::CallScript(NamDeletePixels);
        EXPECT_FALSE(AnyFlag());
        EXPECT_EQ(Bytes(qor::NametableBytes().begin(), qor::NametableBytes().end()), nam);
        EXPECT_EQ(Bytes(copy.begin(), copy.end()), page);
    }));
}

TEST_F(NamEditsWiring, DeletingATileSelection)
{
    ExpectCleanRun(RunInFrame([] {
        ClearFlags();
        g.set_active_nam(0);
        g.set_drawwhere(1);
        g.set_emptytilenam(9);
        // Keeps the deletion to the tile numbers; with the toggle on, the palettes of the cells
        // would be set as well.
        g.set_drawattrtoggle(false);
        // These corners name the last cell itself, while namselr and namseld lie one past it.
        // NamDeleteTiles uses the corners to tell that a selection exists and takes the rectangle
        // from the four edges, so both have to be set.
        g.set_namtileselection(krl::Value::Array({3, 2, 5, 3}));
        g.set_namsell(3);
        g.set_namselr(6);
        g.set_namselu(2);
        g.set_namseld(4);
        EXPECT_TRUE(krl::CallScript(NamDeleteTiles).Truthy());
        const std::span<uint8_t> nam = qor::NametableBytes();
        // Columns 3 to 5 of rows 2 and 3, at 32 cells a row: 2 * 32 + 3 = 67 and 3 * 32 + 3 = 99
        // start the two runs.
        for (int cell : {67, 68, 69, 99, 100, 101})
            EXPECT_EQ(nam[static_cast<size_t>(cell)], 9) << cell;
        EXPECT_TRUE(g.save() && g.qorunsaved() && g.surfneedsupdate(0).Truthy());
    }));
}

TEST_F(NamEditsWiring, RandomDataFillsTheTileSelectionOpaque)
{
    ExpectCleanRun(RunInFrame([] {
        krl::random_set_seed(75);
        g.set_active_chr(0);
        // A pixel selection comes before a tile selection in RandomCHR, so it has to be empty for
        // the edges below to be scaled by 8.
        g.set_chrpixelselection(krl::Value::Array({-1, -1, -1, -1}));
        g.set_chrtileselection(krl::Value::Array({34, 69}));
        // The edges are in tiles: 2 to 5 across and 3 to 4 down become pixels 16 to 40 and 24 to
        // 32, the far edges excluded.
        g.set_chrsell(2);
        g.set_chrselu(3);
        g.set_chrselr(5);
        g.set_chrseld(4);
        const std::span<uint8_t> copy = krl::bytes(qor::ChrWorkingCopy(0)).Span(0, 65536);
        // A value that differs from the opaque alpha of 255, so a pixel that was written can be
        // told from one left alone.
        std::fill(copy.begin(), copy.end(), 7);
        ClearFlags();
        krl::CallScript(BtScrRandomCHR);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                const bool inside = x >= 16 && x < 40 && y >= 24 && y < 32;
                // The page copy has 128 * 4 = 512 bytes a row, and the fourth byte of a pixel is
                // its alpha. Checking alpha alone keeps the test independent of the random values
                // drawn.
                ASSERT_EQ(copy[static_cast<size_t>(y * 512 + x * 4 + 3)], inside ? 255 : 7) << x << " " << y;
            }
        }
        EXPECT_TRUE(g.save() && g.surfneedsupdate(2).Truthy());
    }));
}

TEST_F(NamEditsWiring, TheFloodFillRepaintsTheRunningInstancesGrids)
{
    ExpectCleanRun(RunInFrame([] {
        TestFill self(krl::Self());
        const krl::Value colours = krl::ds_grid_create(5, 5);
        const krl::Value mask = krl::ds_grid_create(5, 5);
        krl::ds_grid_clear(colours, 2);
        krl::ds_grid_clear(mask, 0);
        // A 3 x 3 block of colour 1 inside a border of colour 2. The border has to stop the fill,
        // so a leak would push the counts past 9.
        for (int y = 1; y <= 3; ++y) {
            for (int x = 1; x <= 3; ++x)
                krl::ds_grid_set(colours, x, y, 1);
        }
        self.set_namgrid(colours);
        self.set_maskgrid(mask);
        self.set_prev_color(1);
        self.set_new_color(7);
        // The counter is a global that the fill adds to, so it starts from 0 here and ends at one
        // for each of the nine cells.
        g.set_recursioncounter(0);
        krl::CallScript(FloodFillNamSlow, 2, 2);
        EXPECT_EQ(g.recursioncounter(), 9);
        int repainted = 0, marked = 0;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                repainted += krl::ds_grid_get(colours, x, y) == 7 ? 1 : 0;
                marked += krl::ds_grid_get(mask, x, y) == 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(repainted, 9);
        EXPECT_EQ(marked, 9);
        // The checks above are EXPECTs, which carry on after a failure, so the grids are destroyed
        // even when one does not hold.
        krl::ds_grid_destroy(colours);
        krl::ds_grid_destroy(mask);
    }));
}

}  // namespace
