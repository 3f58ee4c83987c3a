// Nametable pixels and selections to cells: the cell of a pixel, selections read from a nametable
// whose every cell holds its own coordinates, and corners off the nametable.

#include "nametable/kernels/Cells.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace qor::nametable;

// Cell (column, row) holds row x 10 + column, cut to a byte.
std::vector<uint8_t> CoordinateNametable()
{
    // The values are not unique: cell (1, 2) and cell (11, 1) both hold 21. A test that reads
    // tiles therefore has to check the selection's bounds as well.
    std::vector<uint8_t> nametable(1024);
    for (int cell = 0; cell < 1024; ++cell)
        nametable[cell] = static_cast<uint8_t>((cell / 32) * 10 + cell % 32);
    return nametable;
}

TEST(CellOfPixel, PixelsToCells)
{
    // For pixel (20, 17) both divisions by 8 give 2, so the cell is 2 x 32 + 2 = 66. The INT_MAX
    // and INT_MIN rows multiply by 32 in 64 bits, where an int would overflow.
    const struct {
        int x, y;
        int64_t cell;
    } cases[] = {
        {0, 0, 0},
        {7, 7, 0},
        {8, 0, 1},
        {0, 8, 32},
        {20, 17, 66},
        {255, 239, 959},
        // Off the nametable nothing is checked: the next row, a cell before the start.
        {256, 0, 32},
        {-1, -1, 0},
        {-8, 0, -1},
        {INT_MAX, INT_MAX, int64_t{INT_MAX / 8} * 32 + INT_MAX / 8},
        {INT_MIN, INT_MIN, int64_t{INT_MIN / 8} * 32 + INT_MIN / 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellOfPixel(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(SelectCells, CornersGiveBoundsAndTheTilesRowByRow)
{
    // Right and down are one past the last cell, so corners (1, 2) and (3, 3) give columns 1 to 4
    // and rows 2 to 4. Swapping the corners must leave both the bounds and the tile order
    // unchanged.
    const struct {
        const char* name;
        int column1, row1, column2, row2;
        int left, right, up, down;
        std::vector<int> tiles;
    } cases[] = {
        {"corners one way", 1, 2, 3, 3, 1, 4, 2, 4, {21, 22, 23, 31, 32, 33}},
        {"corners the other way", 3, 3, 1, 2, 1, 4, 2, 4, {21, 22, 23, 31, 32, 33}},
        {"one cell", 5, 0, 5, 0, 5, 6, 0, 1, {5}},
        {"the last column", 31, 28, 31, 29, 31, 32, 28, 30, {311 % 256, 321 % 256}},
        {"an attribute row", 0, 31, 1, 31, 0, 2, 31, 32, {310 % 256, 311 % 256}},
    };
    const std::vector<uint8_t> nametable = CoordinateNametable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<qor::document::CellSelection> selection
            = SelectCells(c.column1, c.row1, c.column2, c.row2, nametable);
        ASSERT_TRUE(selection.has_value());
        // This compares bounds and tiles in one go but prints no fields on failure; the
        // comparisons after it show which tiles or sizes differ.
        EXPECT_TRUE(*selection == (qor::document::CellSelection{c.left, c.up, c.right, c.down, c.tiles}));
        EXPECT_EQ(selection->tiles, c.tiles);
        EXPECT_EQ(selection->Width(), c.right - c.left);
        EXPECT_EQ(selection->Height(), c.down - c.up);
    }
}

TEST(SelectCells, TheWholeNametableInOrder)
{
    const std::vector<uint8_t> nametable = CoordinateNametable();
    // The corners are given last cell first, yet the tiles must still come out from cell 0 to cell
    // 1023, attribute bytes included.
    const std::optional<qor::document::CellSelection> selection = SelectCells(31, 31, 0, 0, nametable);
    ASSERT_TRUE(selection.has_value());
    EXPECT_EQ(selection->tiles, std::vector<int>(nametable.begin(), nametable.end()));
}

TEST(SelectCells, CornersOffTheNametableSelectNothing)
{
    const std::vector<uint8_t> nametable = CoordinateNametable();
    const struct {
        int column, row;
    } corners[] = {{-1, 0}, {0, -1}, {32, 0}, {0, 32}, {INT_MIN, INT_MAX}};
    // Each bad corner is tried in both places, since a check of the first corner alone would pass
    // half of these.
    for (const auto& corner : corners) {
        EXPECT_FALSE(SelectCells(corner.column, corner.row, 0, 0, nametable).has_value())
            << corner.column << "," << corner.row;
        EXPECT_FALSE(SelectCells(0, 0, corner.column, corner.row, nametable).has_value())
            << corner.column << "," << corner.row;
    }
}

TEST(SelectCells, CellsPastAShortNametableReadZero)
{
    const std::vector<uint8_t> start = {7, 8};
    // Cells 0 to 2 and 32 to 34 are asked for but only cells 0 and 1 are stored, so the other four
    // read 0.
    const std::optional<qor::document::CellSelection> selection = SelectCells(0, 0, 2, 1, start);
    ASSERT_TRUE(selection.has_value());
    EXPECT_EQ(selection->tiles, std::vector<int>({7, 8, 0, 0, 0, 0}));
    // An empty nametable still gives a selection when the corners are in range: one cell holding
    // 0, not an empty optional.
    const std::optional<qor::document::CellSelection> none = SelectCells(1, 1, 1, 1, {});
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->tiles, std::vector<int>{0});
}

}  // namespace
