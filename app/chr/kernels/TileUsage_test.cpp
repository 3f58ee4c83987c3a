// The usage scans on nametables and sprite lists built by hand.

#include "chr/kernels/TileUsage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::chr;
using Bytes = std::vector<uint8_t>;

// Turns each flag table into an ascending list of tile numbers, so that an expected result reads
// as a plain list. Sprites come from (Y, tile) pairs written into a 256-byte table, and nametables
// from a zeroed 4096-byte buffer with a few bytes set. The tests then vary scope, pairing and page
// over the same input.
std::vector<int> Tiles(const TileFlags& flags)
{
    std::vector<int> tiles;
    for (int tile = 0; tile < 256; ++tile) {
        if (flags[static_cast<size_t>(tile)])
            tiles.push_back(tile);
    }
    return tiles;
}

Bytes Oam(std::initializer_list<std::pair<int, int>> sprites)
{
    // Sprites that are not listed keep Y 255, which is hidden, so only the listed ones can count.
    Bytes oam(256, 0xFF);
    int sprite = 0;
    for (const auto& [y, tile] : sprites) {
        oam[static_cast<size_t>(sprite * 4)] = static_cast<uint8_t>(y);
        oam[static_cast<size_t>(sprite * 4 + 1)] = static_cast<uint8_t>(tile);
        ++sprite;
    }
    return oam;
}

TEST(BackgroundUsage, TheTileBytesOfTheNametablesInScope)
{
    // The zero fill is tile 0, which is why 0 is in each expected list, joined by 1 when pairs are
    // marked.
    Bytes nametables(4096, 0);
    nametables[1024 + 3] = 255;       // nametable 1
    nametables[3 * 1024 + 959] = 40;  // nametable 3's last tile
    // Byte 960 is the first one past the tiles, so a 99 in a result would mean the scan ran too
    // far.
    for (int nametable = 0; nametable < 4; ++nametable)
        nametables[static_cast<size_t>(nametable * 1024 + 960)] = 99;  // attribute bytes
    const struct {
        int active;
        bool all, pairs;
        std::vector<int> used;
    } cases[] = {
        {0, false, false, {0}},
        {0, false, true, {0, 1}},
        {1, false, false, {0, 255}},
        {1, false, true, {0, 1, 254, 255}},
        {0, true, false, {0, 40, 255}},
        {2, true, true, {0, 1, 40, 41, 254, 255}},
        // A nametable that does not exist reads zeros.
        {7, false, false, {0}},
        {-1, false, true, {0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tiles(BackgroundUsage(nametables, c.active, c.all, c.pairs)), c.used) << c.active << c.all << c.pairs;
}

TEST(SpriteUsage, VisibleSpritesOnly)
{
    // 239 is the last visible Y and 240 the first hidden one, so tile 5 counts and tile 6 does
    // not.
    const Bytes oam = Oam({{239, 5}, {240, 6}, {255, 7}, {0, 0xFF}, {100, 0xFE}, {10, 3}});
    EXPECT_EQ(Tiles(SpriteUsage(oam, false, 0)), (std::vector<int>{3, 5, 254, 255}));
    EXPECT_EQ(Tiles(SpriteUsage(oam, false, 7)), (std::vector<int>{3, 5, 254, 255}));
    // 8x16: bit 0 picks the page, both tiles of the pair count.
    EXPECT_EQ(Tiles(SpriteUsage(oam, true, 0)), (std::vector<int>{254, 255}));
    // The odd bytes 5, 255 and 3 give the pairs 4-5, 254-255 and 2-3.
    EXPECT_EQ(Tiles(SpriteUsage(oam, true, 1)), (std::vector<int>{2, 3, 4, 5, 254, 255}));
    EXPECT_EQ(Tiles(SpriteUsage(oam, true, 2)), std::vector<int>{});
    EXPECT_EQ(Tiles(SpriteUsage(Oam({}), false, 0)), std::vector<int>{});
}

TEST(SpriteUsage, TheTopAndBottomByteOfAPage)
{
    // 255 has top 254, so the pair ends exactly at the last entry of the table.
    EXPECT_EQ(Tiles(SpriteUsage(Oam({{0, 0xFF}}), true, 1)), (std::vector<int>{254, 255}));
    EXPECT_EQ(Tiles(SpriteUsage(Oam({{0, 0xFF}}), true, 0)), std::vector<int>{});
    EXPECT_EQ(Tiles(SpriteUsage(Oam({{0, 0xFE}}), true, 0)), (std::vector<int>{254, 255}));
    EXPECT_EQ(Tiles(SpriteUsage(Oam({{0, 0xFE}}), true, 1)), std::vector<int>{});
}

TEST(SpriteTileBytes, TheRawByteWhateverTheMode)
{
    EXPECT_EQ(Tiles(SpriteTileBytes(Oam({{0, 3}, {240, 4}}))), std::vector<int>{3});
}

}  // namespace
