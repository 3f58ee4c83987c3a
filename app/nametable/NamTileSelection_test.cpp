// The nametable tile selection as bounds in cells and the list of the tiles in its cells.

#include <gtest/gtest.h>

#include <vector>

#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "document/Tools.h"

namespace {

using NamTileSelection = AppHarness;

// 32 * 30 = 960 tile bytes followed by 64 attribute bytes.
constexpr int NAMETABLE_BYTES = 1024;

// Copies the array into a vector, so that one EXPECT_EQ compares length and contents together and
// an empty array equals an empty vector.
std::vector<double> Elements(const krl::Value& array)
{
    std::vector<double> elements;
    for (int i = 0; i < array.ArrayLength(); ++i)
        elements.push_back(array[i].Real());
    return elements;
}

// Every cell of nametable 1 holds its own row * 10 + column; nametable 0 holds 0xEE throughout.
void FillNametables()
{
    for (int offset = 0; offset < NAMETABLE_BYTES; ++offset) {
        krl::buffer_poke(g.buffer_nam_nes(), offset, buffer_u8, 0xEE);
        // The value is stored in one byte, so large ones wrap: row 29, column 31 gives 321, stored
        // as 65. The loop also fills the attribute bytes, as if they were rows 30 and 31.
        krl::buffer_poke(g.buffer_nam_nes(), NAMETABLE_BYTES + offset, buffer_u8, (offset / 32) * 10 + offset % 32);
    }
    // With nametable 1 active, a read that left out the nametable's base offset would return 0xEE
    // and fail the tests.
    g.set_active_nam(1);
}

TEST_F(NamTileSelection, APixelReadsTheTileOfItsCellInTheActiveNametable)
{
    ExpectCleanRun(RunInFrame([] {
        FillNametables();
        // Cells are 8 pixels wide and high: 20 / 8 and 17 / 8 both give 2, so the tile is 22.
        EXPECT_EQ(krl::CallScript(GetNamTile, 20, 17, false).Real(), 2 * 10 + 2);
        // Pixel (7, 7) is the last one of cell 0, which checks that the division rounds down.
        EXPECT_EQ(krl::CallScript(GetNamTile, 7, 7, false).Real(), 0);
        EXPECT_EQ(krl::CallScript(GetNamTile, 255, 239, false).Real(), 29 * 10 + 31 - 256);
        g.set_active_nam(0);
        EXPECT_EQ(krl::CallScript(GetNamTile, 20, 17, false).Real(), 0xEE);
    }));
}

TEST_F(NamTileSelection, CornersGiveBoundsAndTheTilesRowByRow)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            std::vector<double> corners;
            double left, right, up, down;
            std::vector<double> tiles;
        };
        // Both corners belong to the selection, while right and down lie one past it: corners (1,
        // 2) and (3, 3) give columns 1 to 4 and rows 2 to 4, a 3 by 2 block of six tiles. The
        // second case swaps the corners and expects the same result; the third is a single cell.
        const Case cases[] = {
            {{1, 2, 3, 3}, 1, 4, 2, 4, {21, 22, 23, 31, 32, 33}},
            {{3, 3, 1, 2}, 1, 4, 2, 4, {21, 22, 23, 31, 32, 33}},
            {{5, 0, 5, 0}, 5, 6, 0, 1, {5}},
        };
        FillNametables();
        // 0 is the nametable context, in which the script also copies the list to stamptiles.
        g.set_lastcontextselection(0);
        for (const Case& c : cases) {
            g.set_namtileselection(krl::Value::Array({c.corners[0], c.corners[1], c.corners[2], c.corners[3]}));
            krl::CallScript(GetAllSelectedNamTiles);
            // The first corner's column (1, 3 or 5) differs in each case, so it tells in a failure
            // message which case failed.
            EXPECT_EQ(g.namsell(), c.left) << c.corners[0];
            EXPECT_EQ(g.namselr(), c.right) << c.corners[0];
            EXPECT_EQ(g.namselu(), c.up) << c.corners[0];
            EXPECT_EQ(g.namseld(), c.down) << c.corners[0];
            EXPECT_EQ(g.namselw(), c.right - c.left);
            EXPECT_EQ(g.namselh(), c.down - c.up);
            EXPECT_EQ(Elements(g.allselectednamtiles()), c.tiles) << c.corners[0];
            EXPECT_EQ(Elements(g.stamptiles()), c.tiles) << c.corners[0];
        }
    }));
}

TEST_F(NamTileSelection, NoSelectionOrAnotherContextKeepsWhatWasThere)
{
    ExpectCleanRun(RunInFrame([] {
        FillNametables();
        g.set_stamptiles(krl::Value::Array({9}));
        // With a context other than the nametable's, the list is still built (cell (4, 1) holds
        // 14), but stamptiles keeps the 9 put there beforehand.
        g.set_lastcontextselection(2);
        g.set_namtileselection(krl::Value::Array({4, 1, 4, 1}));
        krl::CallScript(GetAllSelectedNamTiles);
        EXPECT_EQ(Elements(g.allselectednamtiles()), std::vector<double>{14});
        EXPECT_EQ(Elements(g.stamptiles()), std::vector<double>{9});
        // A -1 in either coordinate of the first corner means no selection.
        for (const double missing : {0, 1}) {
            krl::Value corners = krl::Value::Array({2, 2, 3, 3});
            corners.SetAt(missing, -1);
            g.set_namtileselection(corners);
            krl::CallScript(GetAllSelectedNamTiles);
            EXPECT_EQ(g.allselectednamtiles().ArrayLength(), 0);
            // The script empties the list first and returns before it writes the bounds, so left 4
            // and width 1 remain from the selection above.
            EXPECT_EQ(g.namsell(), 4);
            EXPECT_EQ(g.namselw(), 1);
        }
    }));
}

// A corner read back from a damaged history record may be off the nametable: nothing is selected.
TEST_F(NamTileSelection, CornersOffTheNametableSelectNothing)
{
    ExpectCleanRun(RunInFrame([] {
        FillNametables();
        g.set_lastcontextselection(0);
        g.set_stamptiles(krl::Value::Array({9}));
        g.set_namsell(4);
        // Column 40 is past the last column, 31. The context is the nametable's here, so
        // stamptiles keeps its 9 because of the early return and not because of the context.
        g.set_namtileselection(krl::Value::Array({2, 2, 40, 3}));
        krl::CallScript(GetAllSelectedNamTiles);
        EXPECT_EQ(g.allselectednamtiles().ArrayLength(), 0);
        EXPECT_EQ(g.namsell(), 4);
        EXPECT_EQ(Elements(g.stamptiles()), std::vector<double>{9});
    }));
}

}  // namespace
