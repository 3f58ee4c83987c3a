// The free-tile search on documents built by hand: blank pages, nametables, visible and hidden
// sprites in 8x8 and 8x16 mode, and the first free tile of the lists.

#include "chr/kernels/FreeTiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::chr;
using Bytes = std::vector<uint8_t>;

// The alpha bytes are 255 although the page counts as blank, so a blank test that read more than
// the red byte would fail on it.
Bytes BlankPage()
{
    Bytes page(65536, 0);
    for (size_t alpha = 3; alpha < page.size(); alpha += 4)
        page[alpha] = 255;
    return page;
}

void SetRed(Bytes& page, int tile, int x, int y, uint8_t red)
{
    // The offset is spelled out in numbers, apart from the kernel's constants: tile 20, pixel (3,
    // 7) gives 4 * 32 + 1 * 4096 + 7 * 512 + 3 * 4 = 7820.
    page[static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + y * 512 + x * 4)] = red;
}

// Every sprite hidden.
Bytes HiddenOam() { return Bytes(256, 240); }

void SetSprite(Bytes& oam, int sprite, int y, int tile)
{
    // Byte 0 of a 4-byte sprite entry is Y and byte 1 the tile; the other two keep their value, as
    // the search does not read them.
    oam[static_cast<size_t>(sprite * 4)] = static_cast<uint8_t>(y);
    oam[static_cast<size_t>(sprite * 4 + 1)] = static_cast<uint8_t>(tile);
}

// With these defaults the background shows page 0 and each nametable byte is 0, so tile 0 is in
// use unless a test changes the page or the bytes.
struct Document {
    Bytes nametables = Bytes(4096, 0);
    Bytes oam = HiddenOam();
    Bytes page = BlankPage();
    int pageNumber = 0;
    int backgroundPage = 0;
    int spritePage = 0;
    bool sprites8x16 = false;
    bool tileByTile = false;

    TileLists Find() const
    {
        // The spans point into this document's vectors and are needed only during the call; the
        // result holds its own flags.
        return FindFreeTiles({nametables, oam, page, pageNumber, backgroundPage, spritePage, sprites8x16, tileByTile});
    }
};

// Turns the flags into ascending tile numbers, so they compare directly with AllBut and a failure
// prints the tiles.
std::vector<int> Tiles(const TileFlags& flags)
{
    std::vector<int> tiles;
    for (int tile = 0; tile < 256; ++tile) {
        if (flags[static_cast<size_t>(tile)])
            tiles.push_back(tile);
    }
    return tiles;
}

std::vector<int> AllBut(std::initializer_list<int> taken)
{
    std::vector<int> tiles;
    for (int tile = 0; tile < 256; ++tile) {
        if (std::find(taken.begin(), taken.end(), tile) == taken.end())
            tiles.push_back(tile);
    }
    return tiles;
}

TEST(FindFreeTiles, ABlankDocumentUsesTileZeroOnly)
{
    const Document document;
    const TileLists lists = document.Find();
    // Tile 0 is blank but on show, so it leaves only the free list. The hidden sprites also have
    // 240 as their tile byte, and tile 240 must stay free.
    EXPECT_EQ(Tiles(lists.free), AllBut({0}));
    EXPECT_EQ(Tiles(lists.blank), AllBut({}));
    EXPECT_EQ(FirstFreeTile(lists.free, false), 1);
}

TEST(FindFreeTiles, WhatShowsATile)
{
    // Y 239 and 240 stand on either side of the visibility limit. The 8x16 cases keep the
    // background on the other page, so the used tiles come from the sprite alone; byte 254 tries
    // the last pair.
    const struct {
        const char* name;
        int pageNumber, backgroundPage, spritePage;
        bool sprites8x16;
        int spriteY, spriteTile;
        std::vector<int> used;
    } cases[] = {
        {"a hidden sprite", 0, 0, 0, false, 240, 9, {0}},
        {"a visible sprite", 0, 0, 0, false, 239, 9, {0, 9}},
        {"a sprite of the other page", 0, 0, 1, false, 100, 9, {0}},
        {"the background of another page", 1, 0, 1, false, 240, 9, {}},
        {"8x16: an odd tile byte on page 1", 1, 0, 0, true, 10, 7, {6, 7}},
        {"8x16: an odd tile byte on page 0", 0, 1, 0, true, 10, 7, {}},
        {"8x16: an even tile byte on page 0", 0, 1, 1, true, 10, 254, {254, 255}},
    };
    for (const auto& c : cases) {
        // A new document for each case keeps one case's sprite out of the next.
        Document document;
        document.pageNumber = c.pageNumber;
        document.backgroundPage = c.backgroundPage;
        document.spritePage = c.spritePage;
        document.sprites8x16 = c.sprites8x16;
        // The page is blank, so the blank test clears nothing and each tile missing from the free
        // list was marked by a nametable or a sprite.
        document.tileByTile = true;
        SetSprite(document.oam, 5, c.spriteY, c.spriteTile);
        std::vector<int> free = AllBut({});
        std::erase_if(free, [&](int tile) { return std::find(c.used.begin(), c.used.end(), tile) != c.used.end(); });
        EXPECT_EQ(Tiles(document.Find().free), free) << c.name;
    }
}

TEST(FindFreeTiles, DrawnTilesAreNeitherFreeNorBlank)
{
    Document document;
    // Moves the background off page 0; otherwise the zero nametable bytes would take tile 0 as
    // well.
    document.backgroundPage = 1;
    // One pixel in the tile's bottom row is enough to make it drawn, so the scan has to reach row
    // 7.
    SetRed(document.page, 20, 3, 7, 50);
    TileLists lists = document.Find();
    EXPECT_EQ(Tiles(lists.free), AllBut({20}));
    EXPECT_EQ(Tiles(lists.blank), AllBut({20}));

    // The pair pass: the pair of tiles 20 and 21 is drawn, both lose both flags.
    document.sprites8x16 = true;
    lists = document.Find();
    EXPECT_EQ(Tiles(lists.free), AllBut({20, 21}));
    EXPECT_EQ(Tiles(lists.blank), AllBut({20, 21}));
    // The drawn pair 20, 21 does not touch the first pair, so the search still stops at 0.
    EXPECT_EQ(FirstFreeTile(lists.free, true), 0);

    // A pair whose bottom tile holds one pixel: the pair search skips it.
    document = Document();
    document.backgroundPage = 1;
    document.sprites8x16 = true;
    SetRed(document.page, 1, 0, 0, 180);
    lists = document.Find();
    EXPECT_EQ(Tiles(lists.free), AllBut({0, 1}));
    EXPECT_EQ(Tiles(lists.blank), AllBut({0, 1}));
    EXPECT_EQ(FirstFreeTile(lists.free, true), 2);
    // Tile by tile only tile 1 is drawn.
    document.tileByTile = true;
    // Each search starts from full lists, so tile 0, lost in the pair pass, is free again.
    EXPECT_EQ(Tiles(document.Find().free), AllBut({1}));
}

TEST(FirstFreeTile, APairIsFreeOnlyWithBothTilesFree)
{
    // A blank page 0 whose every nametable byte is 1, 8x16 sprites: the pair 0, 1 has its bottom
    // tile on show.
    Document document;
    // The value 1 also fills the attribute bytes, which the search skips, so only tile 1 is
    // marked.
    document.nametables.assign(4096, 1);
    document.sprites8x16 = true;
    const TileLists lists = document.Find();
    EXPECT_EQ(lists.free[0], 1);
    EXPECT_EQ(lists.free[1], 0);
    // Tile 0 alone is free, but the pair needs both flags, so the search moves on to 2.
    EXPECT_EQ(FirstFreeTile(lists.free, true), 2);
}

TEST(FirstFreeTile, NoneFreeGives256)
{
    // A TileFlags declared like this holds no defined values until it is filled.
    TileFlags none;
    none.fill(0);
    EXPECT_EQ(FirstFreeTile(none, false), 256);
    EXPECT_EQ(FirstFreeTile(none, true), 256);
    TileFlags last = none;
    // Tile 255 is the bottom of pair 254, 255. The single search finds it, while the pair search
    // rejects the pair because 254 is not free.
    last[255] = 1;
    EXPECT_EQ(FirstFreeTile(last, false), 255);
    EXPECT_EQ(FirstFreeTile(last, true), 256);
}

TEST(FreeTileCell, TheMarksStandOnTheZoomTwoGrid)
{
    // Tile 255 lands on (240, 240) in both orders: in 8x16 order top is 254, so x = 30 * 8 and y =
    // 7 * 32 + 16.
    const struct {
        int tile;
        bool order8x16;
        int x, y;
    } cases[] = {
        {0, false, 0, 0},
        {17, false, 16, 16},
        {255, false, 240, 240},
        {0, true, 0, 0},
        {1, true, 0, 16},
        {2, true, 16, 0},
        {33, true, 0, 48},
        {255, true, 240, 240},
    };
    for (const auto& c : cases) {
        const CellOffset cell = FreeTileCell(c.tile, c.order8x16);
        EXPECT_EQ(cell.x, c.x) << c.tile << " " << c.order8x16;
        EXPECT_EQ(cell.y, c.y) << c.tile << " " << c.order8x16;
    }
}

}  // namespace
