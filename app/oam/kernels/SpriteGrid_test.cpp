// The pencil's sprite grid, and the flicker's turn of the drawing order.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "oam/kernels/OamFixtures.h"
#include "oam/kernels/OamModel.h"

namespace {

using namespace qor::oam;
using qor::oam::test::Table;

constexpr int PALETTE_5 = 5;  // sprite sub-palette 1: attribute byte 1

// Each row puts one sprite at entry 3 and gives its Y before its X. The attribute byte is compared
// before the alignment, so 0x41 and 2 are skipped although X 12 is off the grid. Y 8 leaves a
// remainder in 16-line rows, and a step of 0 stops the scan before it can divide.
TEST(SpritesGrid, AlignedSpritesOfThePaletteFillCells)
{
    const struct {
        const char* name;
        int y, x, attributes, step;
        bool misaligned;
        int cells;
    } cases[] = {
        {"X 12 is off the grid", 8, 12, 1, 8, true, 0},
        {"(16, 8) in 8-line rows", 8, 16, 1, 8, false, 1},
        {"(16, 8) in 16-line rows", 8, 16, 1, 16, true, 0},
        {"a mirrored sprite is neither a cell nor misaligned", 8, 12, 0x41, 8, false, 0},
        {"another palette", 8, 12, 2, 8, false, 0},
        {"below the screen", 240, 16, 1, 8, false, 0},
        {"no row height", 8, 16, 1, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        table.Put(3, c.y, c.x, 0x21, c.attributes);
        const SpriteGridCells grid = SpritesGrid(table.bytes, PALETTE_5, c.step);
        EXPECT_EQ(grid.misaligned, c.misaligned);
        ASSERT_EQ(static_cast<int>(grid.cells.size()), c.cells);
    }
    Table table;
    table.Put(3, 8, 16, 0x21, 1);
    // at(0) throws on an empty grid instead of reading past it. X 16 / 8 gives column 2 and Y 8 /
    // 8 gives row 1.
    const GridCell cell = SpritesGrid(table.bytes, PALETTE_5, 8).cells.at(0);
    EXPECT_EQ(cell.column, 2);
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.entry, 3);
    EXPECT_EQ(cell.tile, 0x21);
    EXPECT_EQ(cell.attributes, 1);
}

TEST(SpritesGrid, TheHigherIndexHoldsASharedCellAndAStopKeepsTheCellsSoFar)
{
    Table table;
    // Entries 2 and 9 both land in column 4, row 2, and both are pushed. Entry 11 has Y 3, no
    // multiple of 8, so the scan returns there with three cells and never reaches entry 12, which
    // is aligned.
    table.Put(2, 16, 32, 1, 1).Put(9, 16, 32, 2, 1).Put(10, 0, 0, 3, 1).Put(11, 3, 0, 4, 1).Put(12, 8, 8, 5, 1);
    const SpriteGridCells grid = SpritesGrid(table.bytes, PALETTE_5, 8);
    EXPECT_TRUE(grid.misaligned);
    ASSERT_EQ(grid.cells.size(), 3u);
    // Written in order, the last entry of a cell is the one it keeps.
    EXPECT_EQ(grid.cells[1].entry, 9);
    EXPECT_EQ(grid.cells[1].column, grid.cells[0].column);
    EXPECT_EQ(grid.cells[1].row, grid.cells[0].row);
    EXPECT_EQ(grid.cells[2].entry, 10);
}

TEST(DisplayOrder, EachStepTurnsTheDrawingOrderByFourteen)
{
    Table table;
    // Y is the entry's own number, so a Y read from the turned table names the entry that came
    // there.
    for (int entry = 0; entry < 64; ++entry)
        table.Put(entry, entry, 0);
    const auto drawn = InDisplayOrder(table.bytes, 1);
    // At phase 1, place d holds entry (50 + d) % 64, as 64 - 14 = 50: place 13 holds 63 and place
    // 14 wraps to 0.
    const struct {
        int drawn, y;
    } cases[] = {{0, 50}, {13, 63}, {14, 0}, {63, 49}};
    for (const auto& c : cases)
        EXPECT_EQ(drawn[static_cast<size_t>(c.drawn * 4)], c.y) << c.drawn;
    // 32 steps bring the order back; the phase counts round to 0 there.
    int phase = 0;
    // 32 * 14 = 448 = 7 * 64, a whole number of turns.
    for (int step = 0; step < 32; ++step)
        phase = NextFlickerPhase(phase);
    EXPECT_EQ(phase, 0);
    EXPECT_EQ(InDisplayOrder(table.bytes, 32), table.bytes);
    EXPECT_EQ(InDisplayOrder(table.bytes, 0), table.bytes);
}

// The first `limit` sprites in drawing order that cover the line, as document entries.
std::set<int> KeptOnLine(const Table& table, int phase, int line, int limit)
{
    std::set<int> kept;
    for (const int entry : DisplayOrder(phase)) {
        const int y = table.Y(entry);
        if (static_cast<int>(kept.size()) < limit && y < 240 && line > y && line <= y + 8)
            kept.insert(entry);
    }
    return kept;
}

TEST(DisplayOrder, TwelveOnALineShowEightAFrameAndTheSetChanges)
{
    Table table;
    for (int i = 0; i < 12; ++i)
        table.Put(i * 5, 100, i * 16);
    std::set<int> everShown;
    std::set<int> previous;
    int changes = 0;
    for (int phase = 0; phase < 32; ++phase) {
        const std::set<int> kept = KeptOnLine(table, phase, 104, 8);
        EXPECT_EQ(kept.size(), 8u) << phase;
        // Phase 0 has no earlier set to differ from, so it is left out of the count.
        changes += phase > 0 && kept != previous;
        everShown.insert(kept.begin(), kept.end());
        previous = kept;
    }
    EXPECT_GT(changes, 0);
    EXPECT_EQ(everShown.size(), 12u);
}

}  // namespace
