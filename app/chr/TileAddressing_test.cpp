// The tile addressing scripts in the editor: the language's arithmetic on any number, the 8x16
// tables the controller holds, codes with their page bit, and which modules show 8x16 order.

#include <gtest/gtest.h>

#include "chr/Chr.h"
#include "chr/kernels/TileOrder.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using TileAddressing = AppHarness;

// A remainder keeps its fraction and a quotient drops it: 17.5 gives column 1.5, while 31.9 / 16
// gives row 1. The 8x16 scripts first clear the code's page bit and halve it, so 107 becomes pair
// 53, at column 5 and pair row 3, whose top cell is in row 6.
TEST_F(TileAddressing, TheScriptsKeepRemaindersAndTruncateQuotients)
{
    ExpectCleanRun(RunInFrame([] {
        // Both numbers are doubles so that a fractional column such as 1.5 is compared as it
        // stands; an integer field would cut it to 1.
        struct Case {
            const char* name;
            double result;
            double expected;
        };
        // The scripts run while this table is being filled. Get8x16Tile(1, 3, 4) looks up cell 4 *
        // 16 + 3 = 67, which holds tile 70, and adds 1 for a page above 0, giving 71. The convert
        // scripts go from a view cell to the 8x8 place of its tile: cell (8, 0) shows tile 16, so
        // column 0, row 1.
        const Case cases[] = {
            {"Chr8x8GetTileX(17.5)", krl::CallScript(Chr8x8GetTileX, 17.5).Real(), 1.5},
            {"Chr8x8GetTileY(31.9)", krl::CallScript(Chr8x8GetTileY, 31.9).Real(), 1},
            {"Chr8x8GetTileX(107)", krl::CallScript(Chr8x8GetTileX, 107).Real(), 11},
            {"Chr8x8GetTileY(107)", krl::CallScript(Chr8x8GetTileY, 107).Real(), 6},
            {"Chr8x16GetTileX(31)", krl::CallScript(Chr8x16GetTileX, 31).Real(), 15},
            {"Chr8x16GetTileX(32)", krl::CallScript(Chr8x16GetTileX, 32).Real(), 0},
            {"Chr8x16GetTileX(107)", krl::CallScript(Chr8x16GetTileX, 107).Real(), 5},
            {"Chr8x16GetTileY(0)", krl::CallScript(Chr8x16GetTileY, 0).Real(), 0},
            {"Chr8x16GetTileY(1)", krl::CallScript(Chr8x16GetTileY, 1).Real(), 0},
            {"Chr8x16GetTileY(32)", krl::CallScript(Chr8x16GetTileY, 32).Real(), 2},
            {"Chr8x16GetTileY(107)", krl::CallScript(Chr8x16GetTileY, 107).Real(), 6},
            {"Get8x8Tile(3, 4)", krl::CallScript(Get8x8Tile, 3, 4).Real(), 67},
            {"Chr8x16GetTile(117)", krl::CallScript(Chr8x16GetTile, 117).Real(), 107},
            {"Chr8x16GetTile(101)", krl::CallScript(Chr8x16GetTile, 101).Real(), 106},
            {"Get8x16Tile(1, 3, 4)", krl::CallScript(Get8x16Tile, 1, 3, 4).Real(), 71},
            {"Get8x16Tile(0, 3, 4)", krl::CallScript(Get8x16Tile, 0, 3, 4).Real(), 70},
            {"PosCellChr([1, 0])", krl::CallScript(PosCellChr, krl::Value::Array({1, 0})).Real(), 128},
            {"PosCellChr([127, 127])", krl::CallScript(PosCellChr, krl::Value::Array({127, 127})).Real(), 16383},
            {"Chr8x16ConvertTileX(8, 0)", krl::CallScript(Chr8x16ConvertTileX, 8, 0).Real(), 0},
            {"Chr8x16ConvertTileY(8, 0)", krl::CallScript(Chr8x16ConvertTileY, 8, 0).Real(), 1},
            {"Chr8x16ConvertTileX(0, 1)", krl::CallScript(Chr8x16ConvertTileX, 0, 1).Real(), 1},
            {"Chr8x16ConvertTileY(0, 1)", krl::CallScript(Chr8x16ConvertTileY, 0, 1).Real(), 0},
            {"Chr8x16ConvertTileX()", krl::CallScript(Chr8x16ConvertTileX).Real(), 0},
            {"Chr8x16ConvertTileY()", krl::CallScript(Chr8x16ConvertTileY).Real(), 0},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.result, c.expected) << c.name;
    }));
}

TEST_F(TileAddressing, TheTablesAndTheConversionsAgreeWithThe8x16Order)
{
    ExpectCleanRun(RunInFrame([] {
        for (int cell = 0; cell < 256; ++cell) {
            EXPECT_EQ(g.chr8x16tiles(cell).Real(), qor::chr::CellTile8x16(cell)) << cell;
            EXPECT_EQ(g.chr8x16tilesinverse(cell).Real(), qor::chr::TopCell8x16(cell)) << cell;
        }
        // Converting the cell a tile stands at in the arrangement gives its 8x8 column and row.
        for (int tile = 0; tile < 256; ++tile) {
            // Tile 107, for example, stands at cell 117, which is column 5, row 7 of the
            // arrangement; converting that cell has to give back column 11, row 6.
            const int cell = qor::chr::Cell8x16(tile);
            EXPECT_EQ(krl::CallScript(Chr8x16ConvertTileX, cell % 16, cell / 16).Real(), tile % 16) << tile;
            EXPECT_EQ(krl::CallScript(Chr8x16ConvertTileY, cell % 16, cell / 16).Real(), tile / 16) << tile;
        }
    }));
}

TEST_F(TileAddressing, ViewCellsAndTheModulesThatShow8x16Order)
{
    ExpectCleanRun(RunInFrame([] {
        // Get8x16CHR needs both the 8x16 flag and a sprite module, so each module is tried with
        // the flag off, where the answer must be false, and then on.
        for (int module = 1; module <= 14; ++module) {
            g.set_currentmodule(module);
            g.set_spr8x16mode(false);
            EXPECT_FALSE(krl::CallScript(Get8x16CHR).Truthy()) << module;
            g.set_spr8x16mode(true);
            const bool sprites = module == 2 || module == 3 || module == 7 || module == 8 || module == 9 || module == 12
                || module == 13;
            EXPECT_EQ(krl::CallScript(Get8x16CHR).Truthy(), sprites) << module;
        }
        struct Case {
            bool pairs;
            int page;
            double column, row;
            double tile;
        };
        // In 8x16 order both cells of a pair give the same code, so rows 4 and 5 of column 3 both
        // give 70 on page 0. The page sets the low bit, and page 2 counts like page 1, giving 71.
        // In 8x8 order the page plays no part.
        const Case cases[] = {
            {false, 0, 3, 4, 67},
            {false, 2, 3, 4, 67},
            {true, 0, 3, 4, 70},
            {true, 0, 3, 5, 70},
            {true, 1, 3, 4, 71},
            {true, 2, 3, 5, 71},
            {true, 0, 5, 7, 106},
            {true, 1, 5, 6, 107},
            {false, 1, 11, 6, 107},
        };
        for (const Case& c : cases) {
            g.set_spr8x16mode(c.pairs);
            // Module 3 shows sprites, so the 8x16 flag alone decides the order here; the loop
            // above ends on module 14, where the pair cases would be read in 8x8 order.
            g.set_currentmodule(3);
            g.set_active_chr(c.page);
            EXPECT_EQ(krl::CallScript(GetChrTileFromCoord, c.column, c.row).Real(), c.tile)
                << c.pairs << " " << c.page << " " << c.column << "," << c.row;
        }
    }));
}

}  // namespace
