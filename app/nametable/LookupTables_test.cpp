// The attribute and quadrant tables of a nametable, against their rules.

#include <gtest/gtest.h>

#include <array>

#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using LookupTables = AppHarness;

TEST_F(LookupTables, AttributeBytesOfCells)
{
    ExpectCleanRun(RunInFrame([] {
        ASSERT_EQ(g.attributelookup().ArrayLength(), 1024);
        struct Case {
            int cell, attributeByte;
        };
        // The byte is (row / 4) * 8 + column / 4 with 32 cells to a row: cell 128 is row 4, column
        // 0, giving 8, and cell 959 is row 29, column 31, giving 7 * 8 + 7 = 63. Cells from 960 on
        // lie below the 30 visible rows but still have entries by the same rule.
        for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{31, 7}, Case{32, 0}, Case{128, 8}, Case{959, 63},
                 Case{960, 56}, Case{1023, 63}})
            EXPECT_EQ(g.attributelookup(c.cell).Int(), c.attributeByte) << c.cell;
        // Each byte covers a block of 4 x 4 cells.
        std::array<int, 64> uses{};
        // An entry outside 0 to 63 makes at() throw instead of counting past the array.
        for (int cell = 0; cell < 1024; ++cell)
            ++uses.at(g.attributelookup(cell).Int());
        for (int byte = 0; byte < 64; ++byte)
            EXPECT_EQ(uses[byte], 16) << byte;
    }));
}

TEST_F(LookupTables, QuadrantsOfPixelRowsAndTileColumns)
{
    ExpectCleanRun(RunInFrame([] {
        ASSERT_EQ(g.namtilequadrant().ArrayLength(), 7680);
        struct Case {
            int index, quadrant;
        };
        // An index is y * 32 + column, and the quadrant is 2 for the lower 16 pixel rows of a
        // 32-row block plus 1 for the right pair of columns: 514 is y 16, column 2, so 3.
        for (const Case c :
            {Case{0, 0}, Case{2, 1}, Case{512, 2}, Case{514, 3}, Case{1024, 0}, Case{7168, 0}, Case{7679, 1}})
            EXPECT_EQ(g.namtilequadrant(c.index).Int(), c.quadrant) << c.index;
        std::array<int, 4> uses{};
        for (int index = 0; index < 7680; ++index) {
            const int quadrant = g.namtilequadrant(index).Int();
            ++uses.at(quadrant);
            // Every pixel row of a tile gives the quadrant of its top row.
            const int y = index / 32;
            const int column = index % 32;
            EXPECT_EQ(quadrant, g.namtilequadrant((y / 8) * 8 * 32 + column).Int()) << index;
        }
        // The 240 pixel rows make 15 bands of 16, eight upper and seven lower. A band adds 256
        // entries to each of its two quadrants, hence 8 * 256 = 2048 and 7 * 256 = 1792.
        EXPECT_EQ(uses, (std::array<int, 4>{2048, 2048, 1792, 1792}));
    }));
}

}  // namespace
