// The nametable look-up tables' entries against the attribute layout written out by hand: each
// attribute byte covers a 32 x 32 pixel block, each quadrant of it 16 x 16 pixels.

#include "nametable/kernels/LookupTables.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace qor::nametable;

TEST(AttributeByteOfCell, EveryCellFallsInTheBlockOfItsByte)
{
    ASSERT_EQ(ATTRIBUTE_LOOKUP_ENTRIES, 1024);
    std::array<int, 64> uses{};
    for (int cell = 0; cell < 1024; ++cell) {
        const int byte = AttributeByteOfCell(cell);
        ASSERT_GE(byte, 0) << cell;
        ASSERT_LT(byte, 64) << cell;
        ++uses[byte];
        // The byte's block: columns 4 (byte % 8) to 4 (byte % 8) + 3, rows likewise from 4 (byte / 8).
        const int column = cell % 32;
        const int row = cell / 32;
        EXPECT_TRUE(column >= 4 * (byte % 8) && column < 4 * (byte % 8) + 4) << cell;
        EXPECT_TRUE(row >= 4 * (byte / 8) && row < 4 * (byte / 8) + 4) << cell;
    }
    for (int byte = 0; byte < 64; ++byte)
        EXPECT_EQ(uses[byte], 16) << byte;
    // The last tile row and the attribute rows after it.
    EXPECT_EQ(AttributeByteOfCell(959), 63);
    EXPECT_EQ(AttributeByteOfCell(960), 56);
    EXPECT_EQ(AttributeByteOfCell(1023), 63);
}

TEST(QuadrantOfPixelRowColumn, EveryEntryAgainstItsPixels)
{
    ASSERT_EQ(QUADRANT_LOOKUP_ENTRIES, 240 * 32);
    std::array<int, 4> uses{};
    for (int y = 0; y < 240; ++y) {
        for (int column = 0; column < 32; ++column) {
            const int x = column * 8;
            const int expected = (y % 32 >= 16 ? 2 : 0) + (x % 32 >= 16 ? 1 : 0);
            const int quadrant = QuadrantOfPixelRowColumn(y * 32 + column);
            ASSERT_EQ(quadrant, expected) << y << "," << column;
            ++uses[quadrant];
        }
    }
    // 240 rows: the last block row has only its top half.
    EXPECT_EQ(uses, (std::array<int, 4>{2048, 2048, 1792, 1792}));
}

TEST(LookupTables, IndexesOutsideTheTablesHaveNoEntry)
{
    for (const int bad : {-1, 1024, -2147483647 - 1, 2147483647})
        EXPECT_EQ(AttributeByteOfCell(bad), -1) << bad;
    for (const int bad : {-1, 7680, -2147483647 - 1, 2147483647})
        EXPECT_EQ(QuadrantOfPixelRowColumn(bad), -1) << bad;
}

}  // namespace
