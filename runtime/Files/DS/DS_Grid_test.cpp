/*
 * Checks region and disk walks, cell operations, grid-to-grid copies, sorting, shuffling and
 * resizing on grids small enough to work out by hand. Number gives each cell a value that names
 * its own position, so a value read back after a move tells where it came from. Tests of printed
 * messages read them through the fixture's Lines.
 */
#include "Files/DS/DS_Grid.h"

#include "Files/DS/DS_Fixture_test.h"
#include "Files/DS/DS_Value.h"
#include "Files/Support/Support_Random.h"
#include "Files/Support/Support_Various.h"

namespace {

class DsGridTest : public DsFixture {
protected:
    // A grid whose cell (x, y) holds 10 x + y.
    static void Number(CDS_Grid* grid)
    {
        for (int x = 0; x < grid->width; ++x)
            for (int y = 0; y < grid->height; ++y) {
                RValue value(10.0 * x + y);
                grid->Store(grid->Cell(x, y), &value);
            }
    }
};

TEST_F(DsGridTest, RegionCornersInAnyOrderAreClippedAndInclusive)
{
    CDS_Grid grid(4, 3);
    RValue one(1.0);
    // The corners are swapped to x 2..5 and y -2..1, then clipped to x 2..3 and y 0..1, which
    // leaves four cells.
    grid.SetRegion(DS_CELL_ADD, 5, -2, 2, 1, &one);
    int touched = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) {
            bool inside = x >= 2 && y <= 1;
            EXPECT_EQ(grid.Cell(x, y)->val, inside ? 1.0 : 0.0) << x << "," << y;
            touched += inside;
        }
    EXPECT_EQ(touched, 4);
    RValue sum;
    grid.GetRegion(DsGridStatistic::Sum, 0, 0, 3, 2, &sum);
    EXPECT_EQ(sum.val, 4.0);
    // Clipping gives x 10..3 and y 10..2, so neither loop runs.
    grid.SetRegion(DS_CELL_SET, 10, 10, 20, 20, &one);
    grid.GetRegion(DsGridStatistic::Sum, 0, 0, 3, 2, &sum);
    EXPECT_EQ(sum.val, 4.0) << "a region outside the grid touches nothing";
}

TEST_F(DsGridTest, DiskHoldsTheCellsWithinTheRadius)
{
    CDS_Grid grid(5, 5);
    RValue one(1.0);
    grid.SetDisk(DS_CELL_SET, 2, 2, 1.5, &one);
    // Within 1.5 of (2, 2): the centre, its four neighbours and the four diagonals (1.414).
    RValue sum;
    // A radius of 10 covers the whole grid, so the sum counts the cells the first disk wrote.
    grid.GetDisk(DsGridStatistic::Sum, 2, 2, 10, &sum);
    EXPECT_EQ(sum.val, 9.0);
    // Cell (0, 2) lies 2 away from the centre, outside the radius of 1.5.
    EXPECT_EQ(grid.Cell(0, 2)->val, 0.0);
    int x = 0, y = 0;
    // Column 0 holds no ones. Cell (1, 1) has a squared distance of 0.64 + 0.64 = 1.28, below 4,
    // and is the first match in column 1.
    EXPECT_TRUE(grid.FindInDisk(0.2, 0.2, 2, &one, &x, &y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    // Only (4, 4) lies within 0.5 of this centre, and the first disk did not reach it, so it still
    // holds 0.0.
    EXPECT_FALSE(grid.FindInDisk(4, 4, 0.5, &one, &x, &y));
    EXPECT_EQ(x, -1);
}

TEST_F(DsGridTest, StatisticsAndSearchesWalkColumnsThenRows)
{
    CDS_Grid grid(3, 3);
    Number(&grid);
    RValue result;
    grid.GetRegion(DsGridStatistic::Max, 0, 0, 2, 2, &result);
    EXPECT_EQ(result.val, 22.0);
    grid.GetRegion(DsGridStatistic::Min, 1, 1, 2, 2, &result);
    EXPECT_EQ(result.val, 11.0);
    // Column 0 holds 0, 1 and 2, so the mean is 3 / 3.
    grid.GetRegion(DsGridStatistic::Mean, 0, 0, 0, 2, &result);
    EXPECT_EQ(result.val, 1.0);

    RValue twelve(12.0);
    // Cell (1, 2) already holds 12.0, so this second copy shows which column the search visits
    // first.
    grid.Store(grid.Cell(0, 2), &twelve);
    int x = 0, y = 0;
    EXPECT_TRUE(grid.FindInRegion(0, 0, 2, 2, &twelve, &x, &y));
    EXPECT_EQ(x, 0) << "column 0 is searched before column 1";
    EXPECT_EQ(y, 2);
}

TEST_F(DsGridTest, MeanOfStringsAndInt32IsZeroAndMixedMaxWarns)
{
    CDS_Grid grid(2, 1);
    RValue text = Text("7"), integer = Int32Value(3), mean;
    grid.Store(grid.Cell(0, 0), &text);
    grid.Store(grid.Cell(1, 0), &integer);
    grid.GetRegion(DsGridStatistic::Mean, 0, 0, 1, 0, &mean);
    EXPECT_EQ(mean.val, 0.0);

    // The warning depends on DS_RuntimeChecks, which is true only outside release mode, so the
    // mode is switched off just for this call.
    Runner_SetReleaseMode(false);
    RValue best;
    grid.GetRegion(DsGridStatistic::Max, 0, 0, 1, 0, &best);
    Runner_SetReleaseMode(true);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n");
}

TEST_F(DsGridTest, CellOperations)
{
    CDS_Grid grid(1, 1);
    RValue* cell = grid.Cell(0, 0);
    RValue text = Text("ab"), two(2.0), three(3.0);
    grid.Operate(DS_CELL_SET, cell, &text);
    grid.Operate(DS_CELL_MULTIPLY, cell, &two);
    EXPECT_STREQ(RValue::GetText(cell), "ab") << "multiplying a string changes nothing";
    grid.Operate(DS_CELL_ADD, cell, &text);
    EXPECT_STREQ(RValue::GetText(cell), "abab");
    grid.Operate(DS_CELL_ADD, cell, &two);
    EXPECT_EQ(cell->val, 2.0) << "a string cell plus a number takes the number";
    grid.Operate(DS_CELL_MULTIPLY, cell, &three);
    EXPECT_EQ(cell->val, 6.0);

    // A joined text is not cut at any fixed length.
    std::string longText(1500, 'x');
    RValue longValue = Text(longText.c_str());
    grid.Operate(DS_CELL_SET, cell, &longValue);
    grid.Operate(DS_CELL_ADD, cell, &longValue);
    EXPECT_EQ(std::string(RValue::GetText(cell)).size(), 3000u);

    // The id 4 is used only in the printed line; SetCell does not look the grid up by it.
    grid.SetCell(4, DS_CELL_SET, 1, 0, &two);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Grid 4, index out of bounds writing [1,0] - size is [1,1]\n");
}

TEST_F(DsGridTest, GridRegionOntoItselfShiftedDoesNotSmear)
{
    struct Case {
        int dx, dy;
    };
    // The shifts cover different walk directions: (1, 1) runs columns and rows backward, while
    // (-1, 1) runs columns forward and rows backward.
    for (Case shift : {Case{1, 0}, Case{-1, 0}, Case{0, 1}, Case{1, 1}, Case{-1, 1}}) {
        CDS_Grid grid(4, 4);
        Number(&grid);
        grid.SetGridRegion(DS_CELL_SET, &grid, 0, 0, 3, 3, shift.dx, shift.dy);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                // This is the cell whose value should land on (x, y). When it falls outside the
                // grid nothing lands there, and the cell keeps its own number.
                int sourceX = x - shift.dx;
                int sourceY = y - shift.dy;
                double expected = sourceX >= 0 && sourceX < 4 && sourceY >= 0 && sourceY < 4 ? 10.0 * sourceX + sourceY
                                                                                             : 10.0 * x + y;
                EXPECT_EQ(grid.Cell(x, y)->val, expected)
                    << "shift " << shift.dx << "," << shift.dy << " cell " << x << "," << y;
            }
    }
}

TEST_F(DsGridTest, GridRegionIsClippedToBothGrids)
{
    CDS_Grid source(3, 3);
    Number(&source);
    CDS_Grid target(2, 2);
    target.SetGridRegion(DS_CELL_SET, &source, 2, 2, 0, 0, -1, 0);
    // The negative start shifts the source right: columns 1-2 land on 0-1, rows 0-1 on 0-1.
    EXPECT_EQ(target.Cell(0, 0)->val, 10.0);
    // Target (1, 1) takes source (2, 1), which holds 10 * 2 + 1.
    EXPECT_EQ(target.Cell(1, 1)->val, 21.0);
}

TEST_F(DsGridTest, SortMovesWholeRowsAndShuffleKeepsTheCells)
{
    CDS_Grid grid(2, 3);
    double keys[] = {2, 0, 1};
    for (int y = 0; y < 3; ++y) {
        // The tag records the row a key started in, so the checks below can tell that column 1
        // travelled with column 0.
        RValue key(keys[y]), tag(100.0 + y);
        grid.Store(grid.Cell(0, y), &key);
        grid.Store(grid.Cell(1, y), &tag);
    }
    grid.Sort(0, true);
    // Ascending keys 0, 1, 2 came from rows 1, 2 and 0, hence the tags 101, 102 and 100.
    EXPECT_EQ(grid.Cell(1, 0)->val, 101.0);
    EXPECT_EQ(grid.Cell(1, 1)->val, 102.0);
    EXPECT_EQ(grid.Cell(1, 2)->val, 100.0);
    grid.Sort(0, false);
    EXPECT_EQ(grid.Cell(0, 0)->val, 2.0);
    grid.Sort(2, true);
    EXPECT_EQ(grid.Cell(0, 0)->val, 2.0) << "a column outside the grid changes nothing";

    Random_SetSeed(11);
    grid.Shuffle();
    double sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += grid.cells[i].val;
    // The sum does not depend on where the shuffle puts the cells, only on none being lost or
    // doubled: keys 0 + 1 + 2 and tags 100 + 101 + 102.
    EXPECT_EQ(sum, 3.0 + 303.0);
}

TEST_F(DsGridTest, ResizeKeepsTheOverlap)
{
    CDS_Grid grid(3, 2);
    Number(&grid);
    grid.Resize(2, 3);
    EXPECT_EQ(grid.Cell(1, 1)->val, 11.0);
    // Row 2 did not exist in the old grid, so it reads as the zeroed memory of the new block.
    EXPECT_EQ(grid.Cell(1, 2)->val, 0.0);
    CDS_Grid empty(0, 5);
    EXPECT_EQ(empty.cells, nullptr);
    EXPECT_EQ(empty.height, 5);
}

}  // namespace
