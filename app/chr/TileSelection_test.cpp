// The CHR tile selection as bounds and a tile list, in both view orders.

#include <gtest/gtest.h>

#include <vector>

#include "chr/Chr.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using TileSelection = AppHarness;

// Copies a script array into doubles, so that a whole list is compared and printed in one
// expectation; an empty array gives an empty vector.
std::vector<double> Elements(const krl::Value& array)
{
    std::vector<double> elements;
    for (int i = 0; i < array.ArrayLength(); ++i)
        elements.push_back(array[i].Real());
    return elements;
}

TEST_F(TileSelection, CornersGiveBoundsAndTheTilesRowByRow)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            bool pairs;
            double first, second;
            double left, right, up, down;
            std::vector<double> tiles;
        };
        // Corners 34 and 17 are cells (2, 2) and (1, 1). The smaller column and row give left 1
        // and up 1, the larger ones plus one give right 3 and down 3, so the far bounds are
        // exclusive and width is right minus left.
        const Case cases[] = {
            {false, 34, 17, 1, 3, 1, 3, {17, 18, 33, 34}},
            {false, 17, 34, 1, 3, 1, 3, {17, 18, 33, 34}},
            {false, 0, 0, 0, 1, 0, 1, {0}},
            // Tile 107 sits in the pair of cell (5, 6); the pair's code on page 0 is 106.
            {true, 107, 107, 5, 6, 6, 8, {106}},
        };
        // The script copies the list to the stamp only in the CHR context, which the stamptiles
        // check below depends on.
        g.set_lastcontextselection(2);
        for (const Case& c : cases) {
            // Mode and module are both set for each case, so that the pair order of one case does
            // not carry over to the next.
            g.set_spr8x16mode(c.pairs);
            g.set_currentmodule(c.pairs ? 3 : 1);
            g.set_chrtileselection(krl::Value::Array({c.first, c.second}));
            krl::CallScript(GetAllSelectedChrTiles);
            EXPECT_EQ(g.chrsell(), c.left) << c.first;
            EXPECT_EQ(g.chrselr(), c.right) << c.first;
            EXPECT_EQ(g.chrselu(), c.up) << c.first;
            EXPECT_EQ(g.chrseld(), c.down) << c.first;
            EXPECT_EQ(g.chrselw(), c.right - c.left);
            EXPECT_EQ(g.chrselh(), c.down - c.up);
            EXPECT_EQ(Elements(g.allselectedchrtiles()), c.tiles) << c.first;
            EXPECT_EQ(Elements(g.stamptiles()), c.tiles) << c.first;
        }
    }));
}

TEST_F(TileSelection, NoSelectionOrAnotherContextKeepsWhatWasThere)
{
    ExpectCleanRun(RunInFrame([] {
        // Stamp 9 must survive, because context 0 is not the CHR one, while chrsell 4 must be
        // replaced by 1, the column of tile 1.
        g.set_stamptiles(krl::Value::Array({9}));
        g.set_chrsell(4);
        g.set_lastcontextselection(0);
        g.set_chrtileselection(krl::Value::Array({1, 1}));
        krl::CallScript(GetAllSelectedChrTiles);
        EXPECT_EQ(Elements(g.allselectedchrtiles()), std::vector<double>{1});
        EXPECT_EQ(Elements(g.stamptiles()), std::vector<double>{9});
        // The script empties the list first and returns at the -1 test before it sets the bounds,
        // so chrsell still holds the 1 of the previous call.
        g.set_chrtileselection(krl::Value::Array({-1, -1}));
        krl::CallScript(GetAllSelectedChrTiles);
        EXPECT_EQ(g.allselectedchrtiles().ArrayLength(), 0);
        EXPECT_EQ(g.chrsell(), 1);
    }));
}

// A corner read back from a damaged history record may be off the page: nothing is selected.
TEST_F(TileSelection, CornersOffThePageSelectNothing)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_lastcontextselection(2);
        g.set_stamptiles(krl::Value::Array({9}));
        g.set_chrsell(4);
        for (const bool pairs : {false, true}) {
            g.set_spr8x16mode(pairs);
            g.set_currentmodule(pairs ? 3 : 1);
            // Tile numbers end at 255, so 300 is off the page; one such corner is enough, though
            // the other is valid.
            g.set_chrtileselection(krl::Value::Array({300, 0}));
            krl::CallScript(GetAllSelectedChrTiles);
            EXPECT_EQ(g.allselectedchrtiles().ArrayLength(), 0) << pairs;
            EXPECT_EQ(g.chrsell(), 4) << pairs;
            EXPECT_EQ(Elements(g.stamptiles()), std::vector<double>{9}) << pairs;
        }
    }));
}

}  // namespace
