// Clearing, deleting, filling, random content and the flood fill on bytes built by hand.

#include "nametable/kernels/NamEdits.h"

#include <gtest/gtest.h>

#include "chr/kernels/WorkingPageFixtures.h"

#include <memory>
#include <random>

namespace {

using namespace qor::nametable;
using Bytes = std::vector<uint8_t>;

// Neighbouring bytes differ, since each is 7 more than the last modulo 256, so a byte that moved
// or was overwritten shows up.
Bytes Numbered()
{
    Bytes nam(4096);
    for (size_t at = 0; at < nam.size(); ++at)
        nam[at] = static_cast<uint8_t>(at * 7);
    return nam;
}

RandomRange Seeded(unsigned seed)
{
    // The engine is shared because std::function copies its callable: every copy then continues
    // one sequence instead of restarting it.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*engine); };
}

TEST(ClearNametable, EveryByteOfTheOneNametable)
{
    Bytes nam = Numbered();
    const Bytes before = nam;
    ClearNametable(nam, 2, 255);
    // Nametable 2 starts at 2 x 1024 = 2048 and ends before 3072.
    for (size_t at = 0; at < nam.size(); ++at)
        ASSERT_EQ(nam[at], at >= 2048 && at < 3072 ? 255 : before[at]) << at;
}

TEST(DeleteCells, TheRectangleAndItsQuadrants)
{
    Bytes nam(4096, 1);
    DeleteCells(nam, 0, {3, 2, 6, 4}, 9, false, 0);
    std::vector<int> changed;
    for (int c = 0; c < 1024; ++c) {
        if (nam[static_cast<size_t>(c)] != 1)
            changed.push_back(c);
    }
    // Columns 3 to 5 of rows 2 and 3: 2 x 32 + 3 = 67 and 3 x 32 + 3 = 99 start the two runs.
    EXPECT_EQ(changed, (std::vector<int>{67, 68, 69, 99, 100, 101}));

    Bytes attrs(4096, 0);
    // Cell (1, 1) is byte 33 and lies in the upper left quadrant of the first attribute byte,
    // whose bits 0-1 become 2.
    DeleteCells(attrs, 0, {1, 1, 2, 2}, 9, true, 2);
    EXPECT_EQ(attrs[960], 2);
    EXPECT_EQ(attrs[33], 9);
}

TEST(PlanDeletion, TheBoxOfWholeTiles)
{
    // The selection covers x 3-12 and y 10-11. It starts in tile row 1, hence r0 32 and oy 2; 3 +
    // 10 rounds up to 16 across and 2 + 2 to 8 down.
    const auto box = PlanDeletion(3, 10, 13, 12, true);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->tx, 0);
    EXPECT_EQ(box->r0, 32);
    EXPECT_EQ(box->ox, 3);
    EXPECT_EQ(box->oy, 2);
    EXPECT_EQ(box->bw, 16);
    EXPECT_EQ(box->bh, 8);
    Bytes nam(1024, 0);
    nam[32] = 4;
    nam[33] = 5;
    const auto blocks = DeletionBlocks(*box, nam, true, false);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].cell, 32);
    EXPECT_EQ(blocks[1].tile, 5);

    // Only the selection's pixels change.
    Bytes page = qor::fixtures::BlankWorkingPage();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            qor::fixtures::SetWorkingPixel(page, 4, x, y, 180);
            qor::fixtures::SetWorkingPixel(page, 5, x, y, 180);
        }
    }
    for (const auto& block : blocks)
        DeleteBlockPixels(page, *box, block, 0);
    for (int tile : {4, 5}) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int bx = (tile - 4) * 8 + x;
                const bool inside = bx >= 3 && bx < 13 && y >= 2 && y < 4;
                // A tile is 8 pixels x 4 bytes = 32 bytes across, and a row of tiles is 8 x 512 =
                // 4096 bytes.
                const size_t at = static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + y * 512 + x * 4);
                EXPECT_EQ(page[at], inside ? 0 : 180) << tile << " " << x << " " << y;
            }
        }
    }
    EXPECT_FALSE(PlanDeletion(0, 0, 0, 0, true));
    // A selection lying exactly on tile borders must not gain an extra tile.
    EXPECT_EQ(PlanDeletion(8, 8, 16, 16, true)->bw, 8);
}

TEST(PlanDeletion, TheEightBySixteenViewGoesThroughTheArrangement)
{
    const auto box = PlanDeletion(0, 8, 8, 16, false);
    const auto blocks = DeletionBlocks(*box, {}, false, true);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].tile, 1);  // view cell (0, 1) shows the pair's lower tile
}

TEST(FillNametable, WholeOrSelection)
{
    Bytes nam(4096, 0xAA);
    // 0xAA holds palette 2 in all four quadrants; palette 1 in all four is 0x55.
    FillNametable(nam, 0, {37, 1, true, true, std::nullopt});
    for (int c = 0; c < 960; ++c)
        ASSERT_EQ(nam[static_cast<size_t>(c)], 37);
    for (int a = 960; a < 1016; ++a)
        ASSERT_EQ(nam[static_cast<size_t>(a)], 0x55);
    // Rows 28 and 29 are the upper half of these bytes and set the low four bits to 5; the high
    // four stay A.
    for (int a = 1016; a < 1024; ++a)
        ASSERT_EQ(nam[static_cast<size_t>(a)], 0xA5) << a;  // the lower quadrants keep their bits

    Bytes off(4096, 0xAA);
    // With both switches off, the fill must leave every byte alone.
    FillNametable(off, 0, {37, 1, false, false, std::nullopt});
    EXPECT_EQ(off, Bytes(4096, 0xAA));

    Bytes part(4096, 0);
    // Nametable 1 starts at 1024, and row 1, column 2 is cell 34; the right corner, 35, is
    // included and 36 is not.
    FillNametable(part, 1, {7, 0, true, false, CellRect{2, 1, 3, 1}});
    EXPECT_EQ(part[1024 + 34], 7);
    EXPECT_EQ(part[1024 + 35], 7);
    EXPECT_EQ(part[1024 + 36], 0);
}

TEST(RandomNametable, TilesUpToTheLastDrawnOne)
{
    // Every tile is marked blank except 0 and 37, so the search down from 255 stops at 37.
    std::vector<uint8_t> blank(256, 1);
    blank[37] = 0;
    blank[0] = 0;
    EXPECT_EQ(LastDrawnTile(blank), 37);
    EXPECT_EQ(LastDrawnTile(std::vector<uint8_t>(256, 1)), 0);
    EXPECT_EQ(LastDrawnTile({}), 255);

    Bytes nam(4096, 0);
    RandomNametable(nam, 3, 37, true, false, Seeded(1));
    int highest = 0;
    for (int c = 0; c < 960; ++c)
        highest = std::max<int>(highest, nam[static_cast<size_t>(3072 + c)]);
    // With 960 draws from 38 values the top one is all but certain to come up, which shows that
    // `lastTile` itself is included.
    EXPECT_EQ(highest, 37);
    for (int a = 0; a < 64; ++a)
        EXPECT_EQ(nam[static_cast<size_t>(3072 + 960 + a)], 0);
    // The three nametables before the chosen one keep their zeros.
    EXPECT_EQ(std::count(nam.begin(), nam.begin() + 3072, 0), 3072);
}

TEST(RandomPage, OnlyTheRectangleInGreys)
{
    for (const bool view8x16 : {false, true}) {
        Bytes page(65536, 7);
        // The rectangle is three view cells: columns 2 to 4 of row 3.
        RandomPage(page, {16, 24, 40, 32}, {0, 50, 100, 180}, view8x16, Seeded(2));
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // In the 8x16 view cell (c, 3) shows tile 32 + 2c + 1: tiles 37, 39 and 41.
                const size_t at = static_cast<size_t>(y * 512 + x * 4);
                bool inside = x >= 16 && x < 40 && y >= 24 && y < 32;
                // Tiles 37, 39 and 41 lie in page row 2, at columns 5, 7 and 9, so their pixels
                // have y 16-23 and an odd tile column.
                if (view8x16)
                    inside = y >= 16 && y < 24 && ((x / 8) % 2 == 1) && x / 8 >= 5 && x / 8 <= 9;
                if (!inside) {
                    // Each written pixel gets alpha 255, so an alpha still at 7 proves that the
                    // pixel was not touched.
                    ASSERT_EQ(page[at + 3], 7) << x << " " << y << " " << view8x16;
                    continue;
                }
                ASSERT_EQ(page[at + 3], 255);
                ASSERT_EQ(page[at], page[at + 1]);
                ASSERT_TRUE(page[at] == 0 || page[at] == 50 || page[at] == 100 || page[at] == 180);
            }
        }
    }
}

struct Grid {
    std::vector<double> colours, mask;
    int w, h;
    // `mask` takes its size from `colours`, which works because members are initialised in
    // declaration order; `colours` must stay declared first.
    Grid(int width, int height, double colour)
        : colours(static_cast<size_t>(width * height), colour), mask(colours.size(), 0), w(width), h(height)
    {
    }
    // The view's spans point into this grid's vectors, so the grid has to outlive it.
    FloodGrid View() { return {colours, mask, w, h}; }
};

TEST(FillFlood, RepaintsTheConnectedCells)
{
    Grid g(5, 5, 2);
    for (int y = 1; y <= 3; ++y) {
        for (int x = 1; x <= 3; ++x)
            g.colours[static_cast<size_t>(y * 5 + x)] = 1;
    }
    double counter = 4;
    FillFlood(g.View(), {1, 7, 256, 240}, 2, 2, counter);
    // The count goes on from the caller's 4: the 3 x 3 square adds 9.
    EXPECT_EQ(counter, 13);
    EXPECT_EQ(std::count(g.colours.begin(), g.colours.end(), 7.0), 9);
    EXPECT_EQ(std::count(g.mask.begin(), g.mask.end(), 1.0), 9);

    double same = 0;
    // The square is 7 by now, so previous and replacement are equal and the fill must stop at its
    // first cell.
    FillFlood(g.View(), {7, 7, 256, 240}, 2, 2, same);
    EXPECT_EQ(same, 0);
}

TEST(FillFlood, TheCapStopsTheSpreadAndLogs)
{
    Grid one(4, 4, 1);
    // Starts at the default cap, so the first repaint makes 32001, and no neighbour is tried.
    double counter = 32000;
    std::vector<FloodStep> steps;
    FillFlood(
        one.View(), {1, 2, 256, 240}, 1, 1, counter, [&](FloodStep s, double, double, double) { steps.push_back(s); });
    EXPECT_EQ(counter, 32001);
    EXPECT_EQ(std::count(one.colours.begin(), one.colours.end(), 2.0), 1);
    EXPECT_EQ(steps.back(), FloodStep::Overflow);

    // 256 x 240 is 61440 cells, enough to pass the cap before the screen is full.
    Grid screen(256, 240, 1);
    double c = 0;
    FillFlood(screen.View(), {1, 2, 256, 240}, 0, 0, c);
    // Past the cap every pending try repaints at most one more cell, then the fill winds down.
    EXPECT_GT(c, 32000);
    // One count for each repainted cell means that none was painted twice.
    EXPECT_EQ(std::count(screen.colours.begin(), screen.colours.end(), 2.0), static_cast<long>(c));
    EXPECT_LT(c, 256 * 240);
}

TEST(FillFlood, LeftFirstDepthFirst)
{
    Grid row(3, 1, 1);
    std::vector<std::pair<FloodStep, double>> order;
    double counter = 0;
    FillFlood(row.View(), {1, 2, 256, 240}, 1, 0, counter, [&](FloodStep s, double x, double, double) {
        if (s == FloodStep::Repaint)
            order.emplace_back(s, x);
    });
    // From the middle of three cells, the left one comes before the right one, although the stack
    // receives them the other way round.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].second, 1);
    EXPECT_EQ(order[1].second, 0);
    EXPECT_EQ(order[2].second, 2);
}

}  // namespace
