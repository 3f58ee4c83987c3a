// Tile comparison on pages built by hand: blank pages, pages of distinct tiles, copies, mirrors and
// 8x16 pairs across pages 0 and 1.

#include "chr/kernels/TileCompare.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::chr;
using Bytes = std::vector<uint8_t>;

// A blank page: grey 0, opaque.
Bytes BlankPage()
{
    Bytes page(65536, 0);
    for (size_t alpha = 3; alpha < page.size(); alpha += 4)
        page[alpha] = 255;
    return page;
}

void SetPixel(Bytes& page, int tile, int x, int y, uint8_t grey)
{
    uint8_t* pixel = &page[static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + y * 512 + x * 4)];
    pixel[0] = pixel[1] = pixel[2] = grey;
}

// Tile t carries its number in the bits of its top row's pixels, 50 for a set bit, and the grey
// `mark` in its bottom-left pixel, so no tile is blank and pages of different marks share no tile.
Bytes DistinctPage(uint8_t mark = 180)
{
    Bytes page = BlankPage();
    for (int tile = 0; tile < 256; ++tile) {
        for (int bit = 0; bit < 8; ++bit)
            SetPixel(page, tile, bit, 0, (tile >> bit) & 1 ? 50 : 0);
        SetPixel(page, tile, 0, 7, mark);
    }
    return page;
}

Uniqueness Expect(std::initializer_list<std::pair<int, int>> duplicates)
{
    Uniqueness list;
    list.fill(-1);
    for (const auto& [tile, first] : duplicates)
        list[static_cast<size_t>(tile)] = first;
    return list;
}

TEST(UniqueTiles, GroupsPointAtTheirFirstMember)
{
    Uniqueness allBlank;
    allBlank.fill(0);
    allBlank[0] = -1;
    EXPECT_EQ(UniqueTiles(BlankPage()), allBlank);
    EXPECT_EQ(UniqueTiles(DistinctPage()), Expect({}));

    Bytes copies = DistinctPage();
    for (const int tile : {9, 200}) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const size_t from = static_cast<size_t>((5 % 16) * 32 + (5 / 16) * 4096 + y * 512 + x * 4);
                const size_t to = static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + y * 512 + x * 4);
                std::copy_n(&copies[from], 4, &copies[to]);
            }
        }
    }
    EXPECT_EQ(UniqueTiles(copies), Expect({{9, 5}, {200, 5}}));
}

TEST(UniqueTiles, AMirroredTileIsAnotherTile)
{
    Bytes page = BlankPage();
    SetPixel(page, 10, 0, 0, 50);
    SetPixel(page, 20, 7, 0, 50);
    const Uniqueness list = UniqueTiles(page);
    EXPECT_EQ(list[10], -1);
    EXPECT_EQ(list[20], -1);
    EXPECT_EQ(list[11], 0);
}

TEST(UniqueTiles, AnyByteOfAPixelCounts)
{
    Bytes page = BlankPage();
    page[7 * 32 + 3 * 512 + 4 * 4 + 3] = 0;  // the alpha of one pixel of tile 7
    const Uniqueness list = UniqueTiles(page);
    EXPECT_EQ(list[7], -1);
    EXPECT_EQ(list[8], 0);
}

TEST(UniquePairs, PairsAcrossBothPages)
{
    Bytes page0 = DistinctPage();
    Bytes page1 = DistinctPage(100);
    // Pair 3 is tiles 2 and 3 of page 1; pair 0 tiles 0 and 1 of page 0.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x)
            std::copy_n(
                &page0[static_cast<size_t>(y * 512 + x * 4)], 4, &page1[static_cast<size_t>(64 + y * 512 + x * 4)]);
    }
    // Pair 5 (page 1 tiles 4, 5) and pair 6 (page 0 tiles 6, 7): equal tops, different bottoms.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            std::copy_n(&page0[static_cast<size_t>(6 * 32 + y * 512 + x * 4)], 4,
                &page1[static_cast<size_t>(4 * 32 + y * 512 + x * 4)]);
    }
    const Uniqueness list = UniquePairs(page0, page1);
    EXPECT_EQ(list[3], 0);
    EXPECT_EQ(list[5], -1);
    EXPECT_EQ(list[6], -1);
    int duplicates = 0;
    for (const int entry : list)
        duplicates += entry != -1;
    EXPECT_EQ(duplicates, 1);
}

TEST(UniqueTiles, AShortPageHasNoDuplicates)
{
    EXPECT_EQ(UniqueTiles(Bytes(100, 0)), Expect({}));
    EXPECT_EQ(UniquePairs(BlankPage(), Bytes{}), Expect({}));
}

TEST(SimilarPixels, CountsPlacesWithTheSameColour)
{
    const Bytes page = DistinctPage();
    EXPECT_EQ(SimilarPixels(page, 77, page, 77), 64);
    // Tiles 0 and 1 differ in one pixel of the top row.
    EXPECT_EQ(SimilarPixels(page, 0, page, 1), 63);
    EXPECT_EQ(SimilarPixels(page, 0, page, 255), 56);
    EXPECT_EQ(SimilarPixels(page, -1, page, 3), 0);
    EXPECT_EQ(SimilarPixels(page, 3, page, -1), 0);
    EXPECT_EQ(SimilarPixels(page, 256, page, 3), 0);
    EXPECT_EQ(SimilarPixels(page, 3, Bytes{}, 3), 0);
    // The alpha byte is not compared.
    Bytes other = page;
    other[3] = 0;
    EXPECT_EQ(SimilarPixels(page, 0, other, 0), 64);
}

TEST(SameBytes, SizeAndEveryByte)
{
    EXPECT_TRUE(SameBytes(Bytes{}, Bytes{}));
    EXPECT_TRUE(SameBytes(Bytes{1, 2, 3}, Bytes{1, 2, 3}));
    EXPECT_FALSE(SameBytes(Bytes{1, 2, 3}, Bytes{1, 2, 4}));
    EXPECT_FALSE(SameBytes(Bytes{1, 2, 3}, Bytes{1, 2}));
}

TEST(Occurrences, CountsTheTileCellsOnly)
{
    Bytes nametable(1024, 0);
    nametable[5] = 7;
    nametable[959] = 8;
    nametable[700] = 8;
    nametable[960] = 9;  // an attribute byte
    EXPECT_EQ(Occurrences(nametable, 7), 1);
    EXPECT_EQ(Occurrences(nametable, 8), 2);
    EXPECT_EQ(Occurrences(nametable, 9), 0);
    EXPECT_EQ(Occurrences(nametable, 0), 957);
    EXPECT_EQ(Occurrences(Bytes{}, 0), 960);
}

}  // namespace
