// The 8x16 arrangement of a page and of its working image, against the pairs built by hand.

#include "chr/kernels/Arrangement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "chr/kernels/PageConvert.h"
#include "harness/ReferencePicture_test.h"

namespace {

using namespace qor::chr;
using Bytes = std::vector<uint8_t>;

// Sizes are written out here (256 tiles of 16 bytes, 128 x 128 pixels of four bytes), so the
// expected values do not follow a change to the constants the kernels use.
constexpr int PAGE_BYTES = 4096;
constexpr int IMAGE_BYTES = 128 * 128 * 4;

// The generator's sequence is fixed by its seed, so a failing comparison repeats with the same
// bytes on each run.
Bytes Random(int size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(static_cast<size_t>(size));
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// The 16 bytes of tile t of a page.
Bytes TileOf(const Bytes& page, int tile) { return Bytes(page.begin() + tile * 16, page.begin() + tile * 16 + 16); }

// The 8 x 8 pixels of cell (column, row) of an image, four bytes each.
Bytes BlockOf(const Bytes& image, int column, int row)
{
    Bytes block;
    for (int y = 0; y < 8; ++y) {
        // Image rows are 128 pixels wide: cell (1, 0) starts at byte 32, cell (0, 1) at 8 * 128 *
        // 4 = 4096.
        const int at = ((row * 8 + y) * 128 + column * 8) * 4;
        block.insert(block.end(), image.begin() + at, image.begin() + at + 32);
    }
    return block;
}

TEST(Arrange8x16, PairsStandOneAboveTheOther)
{
    const Bytes page = Random(PAGE_BYTES, 1);
    Bytes arranged(PAGE_BYTES, 0);
    Arrange8x16(page, arranged);
    // Cell (0, 1) holds tile 1, (8, 0) tile 16, (15, 14) tile 254.
    const struct {
        int column, row, tile;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {7, 1, 15}, {8, 0, 16}, {8, 1, 17}, {15, 1, 31}, {0, 2, 32},
        {15, 14, 254}, {15, 15, 255}};
    // TileOf works on either page form, since an arranged page also stores its cells 16 to a row,
    // 16 bytes each.
    for (const auto& c : cases)
        EXPECT_EQ(TileOf(arranged, c.row * 16 + c.column), TileOf(page, c.tile)) << c.tile;
    // Every pair: tile 2p above 2p + 1 at column p mod 16 of pair row p div 16.
    for (int pair = 0; pair < 128; ++pair) {
        // Pair 17 lies in pair row 1, column 1: its top cell is 33 and the one below is 49,
        // holding tiles 34 and 35.
        const int top = (pair / 16) * 32 + pair % 16;
        ASSERT_EQ(TileOf(arranged, top), TileOf(page, 2 * pair)) << pair;
        ASSERT_EQ(TileOf(arranged, top + 16), TileOf(page, 2 * pair + 1)) << pair;
    }
    // The way back must restore each byte, which also shows that no tile is lost or doubled by the
    // arrangement.
    Bytes back(PAGE_BYTES, 0);
    Unarrange8x16(arranged, back);
    EXPECT_EQ(back, page);
}

TEST(Arrange8x16, ImagesMoveWholeCells)
{
    const Bytes image = Random(IMAGE_BYTES, 2);
    Bytes arranged(IMAGE_BYTES, 0);
    Arrange8x16Image(image, arranged);
    for (int pair = 0; pair < 128; ++pair) {
        // The same rule in columns and rows: pair 17 stands at column 1, rows 2 and 3, and comes
        // from the cells (2, 2) and (3, 2), side by side in page order.
        const int column = pair % 16;
        const int row = 2 * (pair / 16);
        ASSERT_EQ(BlockOf(arranged, column, row), BlockOf(image, (2 * pair) % 16, (2 * pair) / 16)) << pair;
        ASSERT_EQ(BlockOf(arranged, column, row + 1), BlockOf(image, (2 * pair + 1) % 16, (2 * pair + 1) / 16)) << pair;
    }
    Bytes back(IMAGE_BYTES, 0);
    Unarrange8x16Image(arranged, back);
    EXPECT_EQ(back, image);
}

TEST(Arrange8x16, AStrokeAcrossAPairTouchesItsTwoTilesOnly)
{
    Bytes arranged(IMAGE_BYTES, 0);
    // A vertical line through column 3's cells of rows 0 and 1 (pixel x 27, y 4-11).
    for (int y = 4; y < 12; ++y)
        arranged[(y * 128 + 27) * 4] = 180;
    Bytes image(IMAGE_BYTES, 0);
    // The stroke crosses cells 3 and 19, the two halves of pair 3. Unarranged, they become tiles 6
    // and 7, neighbours in one row, and the other 254 tiles must stay blank.
    Unarrange8x16Image(arranged, image);
    for (int tile = 0; tile < 256; ++tile) {
        const Bytes block = BlockOf(image, tile % 16, tile / 16);
        const bool drawn = block != Bytes(block.size(), 0);
        EXPECT_EQ(drawn, tile == 6 || tile == 7) << tile;
    }
}

TEST(Arrange8x16, TheArrangedWorkingImageShowsThePagesSprites)
{
    const Bytes page = Random(PAGE_BYTES, 5);
    Bytes image(IMAGE_BYTES);
    // Each of the four colours has equal red, green and blue, so the comparison with the reference
    // greys does not depend on the channel order.
    DecodePage(page, {0x000000, 0x323232, 0x646464, 0xB4B4B4}, image);
    Bytes arranged(IMAGE_BYTES);
    Arrange8x16Image(image, arranged);
    EXPECT_EQ(arranged, reference::Greys(reference::PageOfPairs(page)));
    EXPECT_EQ(image, reference::Greys(reference::Page(page)));
}

TEST(Arrange8x16, ShortSpansAreLeftAlone)
{
    const Bytes page = Random(PAGE_BYTES, 3);
    // One byte too few is the nearest size that must be refused; the filler 0xEE would reveal even
    // a partial write.
    Bytes shortTarget(PAGE_BYTES - 1, 0xEE);
    Arrange8x16(page, shortTarget);
    Unarrange8x16(page, shortTarget);
    EXPECT_EQ(shortTarget, Bytes(PAGE_BYTES - 1, 0xEE));
    Bytes target(PAGE_BYTES, 0xEE);
    // Now the source is the short one and the target has full size, so the other half of the size
    // check is exercised.
    Arrange8x16(Bytes(PAGE_BYTES - 1, 1), target);
    EXPECT_EQ(target, Bytes(PAGE_BYTES, 0xEE));
    Bytes image(IMAGE_BYTES - 1, 0xEE);
    Arrange8x16Image(Random(IMAGE_BYTES, 4), image);
    Unarrange8x16Image(Random(IMAGE_BYTES, 4), image);
    EXPECT_EQ(image, Bytes(IMAGE_BYTES - 1, 0xEE));
}

}  // namespace
