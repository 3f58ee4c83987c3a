/*
 * Pins the brush geometry and pixel bookkeeping to fixed numbers: snapping to an 8-pixel grid, pen
 * sizes, stamp and preview rectangles, pointer-to-grid conversion, splitting a stamp into cells,
 * merging a stamp into a tile and tracking the touched pixel rows. Most tests walk a table of
 * inputs and expected results and label a failure with the case's name or input, so one broken row
 * can be found. The tests share no state, but the compositing checks build on one another inside
 * their test and must stay in order.
 */
#include "tools/kernels/BrushModel.h"

#include <gtest/gtest.h>

#include <array>

namespace qor::tools {
namespace {

TEST(BrushModel, TruncatesTowardZeroOnTheGrid)
{
    // The negative inputs tell truncation from flooring: -5 goes to 0 and -9 to -8, where flooring
    // would give -8 and -16.
    const std::array<std::array<double, 3>, 6> cases{
        {{13, 8, 8}, {-5, 8, 0}, {-9, 8, -8}, {7.9, 8, 0}, {-16, 8, -16}, {241, 8, 240}}};
    for (const auto& c : cases)
        EXPECT_EQ(T(c[0], int(c[1])), c[2]) << c[0];
}

TEST(BrushModel, PenSizeDoublesAndHalvesWithinTheRange)
{
    // Eight doublings take 1 to exactly 256, the top of the range; one more press there, or a
    // halving at 1, leaves the size as it is.
    double size = 1;
    for (int press = 0; press < 8; ++press)
        size = NextPenSize(size, 1, 256);
    EXPECT_EQ(size, 256);
    EXPECT_EQ(NextPenSize(256, 1, 256), 256);
    EXPECT_EQ(NextPenSize(1, -1, 256), 1);
    EXPECT_EQ(NextPenSize(8, -1, 256), 4);
    // Direction 0 only clamps: 600 comes down to 256 and 0.25 comes up to 1.
    EXPECT_EQ(NextPenSize(600, 0, 256), 256);
    EXPECT_EQ(NextPenSize(0.25, 0, 256), 1);
}

struct StampCase {
    const char* name;
    bool sprite;
    double x0, y0, x1, y1;
    int size;
    Stamp expected;
};

TEST(BrushModel, StampRectanglesFollowEachCanvasRule)
{
    // From and to are relative to the rectangle: x 13 under left 8 becomes 5. Sprite surfaces are
    // one pixel larger than their rectangle both ways, and at size 32 the points also move back by
    // one, so y 100 under top 80 becomes 19 where the nametable has 20. At x 0 the sprite
    // rectangle stops at 0 while the nametable one runs on to -16.
    const StampCase cases[] = {
        {"nametable still", false, 13, 5, 13, 5, 1, {8, 0, 16, 8, 8, 8, 5, 5, 5, 5}},
        {"sprite still offset 1", true, 13, 20, 13, 20, 1, {8, 16, 16, 24, 9, 9, 5, 4, 5, 4}},
        {"nametable size 4", false, 10, 10, 10, 10, 4, {8, 8, 16, 16, 8, 8, 2, 2, 2, 2}},
        {"sprite size 32 at x 0", true, 0, 100, 0, 100, 32, {0, 80, 16, 120, 17, 41, -1, 19, -1, 19}},
        {"nametable size 32 at x 0", false, 0, 100, 0, 100, 32, {-16, 80, 16, 120, 32, 40, 16, 20, 16, 20}},
        {"nametable line", false, 3, 3, 60, 3, 1, {0, 0, 64, 8, 64, 8, 3, 3, 60, 3}},
        {"sprite line leftward", true, 60, 20, 3, 20, 1, {0, 16, 64, 24, 65, 9, 60, 4, 3, 4}},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Stamp s = c.sprite ? SpriteStampRect(c.x0, c.y0, c.x1, c.y1, c.size, 1)
                                 : NamStampRect(c.x0, c.y0, c.x1, c.y1, c.size);
        EXPECT_EQ(s.left, c.expected.left);
        EXPECT_EQ(s.top, c.expected.top);
        EXPECT_EQ(s.right, c.expected.right);
        EXPECT_EQ(s.bottom, c.expected.bottom);
        EXPECT_EQ(s.surfaceW, c.expected.surfaceW);
        EXPECT_EQ(s.surfaceH, c.expected.surfaceH);
        EXPECT_EQ(s.fromX, c.expected.fromX);
        EXPECT_EQ(s.fromY, c.expected.fromY);
        EXPECT_EQ(s.toX, c.expected.toX);
        EXPECT_EQ(s.toY, c.expected.toY);
    }
}

TEST(BrushModel, PreviewClampsToTheScreen)
{
    struct Case {
        double x, y;
        int size;
        int left, top, right, bottom;
        double toX, toY;
    };
    // The last row stops at the 256 by 240 screen, which leaves 8 pixels a side where the first
    // row has 9.
    const Case cases[] = {
        {13, 5, 1, 8, 0, 17, 9, 5, 5},
        {13, 5, 4, 8, 0, 17, 9, 5, 5},
        {0, 0, 256, 0, 0, 137, 137, 0, 0},
        {255, 239, 1, 248, 232, 256, 240, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " size " << c.size);
        const Preview p = PreviewRect(c.x, c.y, c.size, 256, 240);
        EXPECT_EQ(p.stamp.left, c.left);
        EXPECT_EQ(p.stamp.top, c.top);
        EXPECT_EQ(p.stamp.right, c.right);
        EXPECT_EQ(p.stamp.bottom, c.bottom);
        EXPECT_EQ(p.stamp.surfaceW, c.right - c.left);
        EXPECT_EQ(p.stamp.toX, c.toX);
        EXPECT_EQ(p.stamp.fromY, c.toY);
    }
    const Preview big = PreviewRect(0, 0, 256, 256, 240);
    EXPECT_EQ(big.graphicL, 0);
    EXPECT_EQ(big.graphicR, 128);
}

TEST(BrushModel, ChrGridIsOneBelowThePixelUnderThePointer)
{
    // Zoom 8, corner (100, 50): pointer (123, 67) is on page pixel (2, 2).
    EXPECT_EQ(ChrGrid(123, 100, 0, 8), 1);
    EXPECT_EQ(ChrGrid(67, 50, 0, 8), 1);
    EXPECT_EQ(ChrGrid(100, 100, 0, 8), -1);
    EXPECT_EQ(ChrGrid(123, 100, 8, 8), 2);
    // One pixel left of the corner has to floor to page pixel -1 and so give -2; truncating would
    // give -1, the same as the corner itself.
    EXPECT_EQ(ChrGrid(99, 100, 0, 8), -2);
}

TEST(BrushModel, CellsStayInsideThePicture)
{
    struct Case {
        const char* name;
        Stamp stamp;
        int tall;
        std::vector<std::array<int, 4>> cells;
    };
    // Cells cut off at the left or top still use up an index: from left -16 the first two columns
    // are dropped and the kept ones are i 2 and 3, so i and j still point at the matching part of
    // the stamp.
    const Case cases[] = {
        {"one cell", {8, 0, 16, 8}, 8, {{0, 0, 1, 0}}},
        {"left of the picture", {-16, 0, 16, 8}, 8, {{2, 0, 0, 0}, {3, 0, 1, 0}}},
        {"above the picture", {0, -8, 8, 8}, 8, {{0, 1, 0, 0}}},
        {"past the right and bottom", {248, 232, 264, 248}, 8, {{0, 0, 31, 29}}},
        {"empty", {0, 0, 0, 0}, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::array<int, 4>> got;
        for (const Cell& cell : Cells(c.stamp, c.tall, 32, 30))
            got.push_back({cell.i, cell.j, cell.column, cell.row});
        EXPECT_EQ(got, c.cells);
    }
}

TEST(BrushModel, CompositeCellReplacesOnlyOpaquePixels)
{
    std::vector<uint8_t> stamp(16 * 9 * 4, 0);
    auto put = [&](int x, int y, uint8_t grey) {
        const size_t at = (size_t(y) * 16 + size_t(x)) * 4;
        stamp[at] = stamp[at + 1] = stamp[at + 2] = grey;
        stamp[at + 3] = 255;
    };
    // The lone opaque pixel has x 13, so a tile read from stamp x 0 misses it and one read from x
    // 8 gets it at (5, 5).
    put(13, 5, 50);
    std::vector<uint8_t> tile(256, 0);
    for (size_t k = 3; k < tile.size(); k += 4)
        tile[k] = 255;
    const std::vector<uint8_t> before = tile;
    EXPECT_FALSE(CompositeCell(tile, stamp, 16, 9, 0, 0));
    EXPECT_EQ(tile, before);
    EXPECT_TRUE(CompositeCell(tile, stamp, 16, 9, 8, 0));
    // Only the colour bytes 180 to 182 change, since the tile's alpha was 255 already.
    for (size_t k = 0; k < tile.size(); ++k)
        EXPECT_EQ(tile[k], (k >= (5 * 8 + 5) * 4 && k < (5 * 8 + 5) * 4 + 3) ? 50 : before[k]) << k;
    EXPECT_FALSE(CompositeCell(tile, stamp, 16, 9, 8, 0)) << "the same colour again changes nothing";
    EXPECT_FALSE(CompositeCell(tile, stamp, 16, 9, 14, 2)) << "outside the stamp reads transparent";
}

TEST(BrushModel, WrittenRowsSpanTheTileRowsOfThePage)
{
    // A tile row holds 16 tiles and is 8 pixels high, and the end is exclusive: 255 lies in tile
    // row 15 and 17 in row 1, which gives 8 to 128 even though 255 is added first.
    const struct {
        const char* name;
        std::vector<int> tiles;
        WrittenRows rows;
    } cases[] = {
        {"none", {}, {0, 0}},
        {"tile 0", {0}, {0, 8}},
        {"two tiles of one row", {17, 30}, {8, 16}},
        {"rows apart, the last first", {255, 17}, {8, 128}},
        {"tiles off the page are left out", {-1, 256, 40}, {16, 24}},
    };
    for (const auto& c : cases) {
        WrittenRows rows;
        for (const int tile : c.tiles)
            rows.Add(tile);
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

}  // namespace
}  // namespace qor::tools
