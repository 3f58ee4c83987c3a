// Parking, the blank-sprite sweep and the used sprites.

#include <gtest/gtest.h>

#include <vector>

#include "oam/kernels/OamFixtures.h"
#include "oam/kernels/OamModel.h"

namespace {

using namespace qor::oam;
using qor::oam::test::Table;

TEST(Park, TheSelectionOrAllOrNothing)
{
    const struct {
        const char* name;
        std::vector<int> selection;
        bool all;
        // Some of the entries expected at Y 240; count holds the exact total, so a wrongly parked
        // entry is caught even if it is not listed.
        std::vector<int> parked;
        int count;
    } cases[] = {
        {"nothing selected, not all", {}, false, {}, 0},
        {"nothing selected, all", {}, true, {0, 1, 2, 63}, 64},
        {"a selection wins over all", {2, 63}, true, {2, 63}, 2},
        {"a selection without all", {1}, false, {1}, 1},
        {"an index outside the table is skipped", {64, -1, 1}, false, {1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        // No entry starts at Y 240, so counting that value afterwards counts what Park moved.
        for (int entry = 0; entry < 64; ++entry)
            table.Put(entry, 100, 7, 9, 0x43);
        Park(table.Span(), c.selection, c.all);
        int parked = 0;
        for (int entry = 0; entry < 64; ++entry) {
            parked += table.Y(entry) == 240;
            // A parked sprite keeps its tile, attributes and X.
            EXPECT_EQ(table.Field(entry, 1), 9);
            EXPECT_EQ(table.Attributes(entry), 0x43);
            EXPECT_EQ(table.X(entry), 7);
        }
        for (const int entry : c.parked)
            EXPECT_EQ(table.Y(entry), 240) << entry;
        EXPECT_EQ(parked, c.count);
    }
}

// Two RGBA pages as the working copies hold them, every pixel colour 0.
struct Pages {
    std::vector<uint8_t> page[2];
    Pages()
    {
        for (auto& bytes : page) {
            // 128 x 128 pixels of four bytes; zeros alone would be transparent, which BlankSprite
            // does not take for colour 0, hence the alpha pass.
            bytes.assign(128 * 128 * 4, 0);
            for (size_t alpha = 3; alpha < bytes.size(); alpha += 4)
                bytes[alpha] = 255;
        }
    }
    // Grey level of colour 1 at pixel (x, y) of the tile.
    void Ink(int which, int tile, int x, int y, uint8_t grey = 50)
    {
        // A tile is 32 bytes wide, a pixel row 512 and a row of tiles 4096: tile 17 at (2, 3)
        // gives 32 + 4096 + 1536 + 8 = 5672.
        const size_t at = static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + y * 512 + x * 4);
        page[which][at] = page[which][at + 1] = page[which][at + 2] = grey;
    }
};

TEST(BlankSprite, OnlyColourZeroEverywhereIsBlank)
{
    Pages pages;
    EXPECT_TRUE(BlankSprite(pages.page[0], 5, false));
    for (const uint8_t grey : {50, 100, 180}) {
        // Fresh pages for each grey, inked at the last pixel of the tile, so a scan that stopped
        // early would miss it.
        Pages inked;
        inked.Ink(0, 5, 7, 7, grey);
        EXPECT_FALSE(BlankSprite(inked.page[0], 5, false)) << int(grey);
    }
    // The lower tile of an 8x16 pair counts; the tile before it does not.
    pages.Ink(0, 3, 0, 0);
    // Ink in tile 3 spoils the pair 2-3 but not tile 2 alone, nor the pair 4-5.
    EXPECT_FALSE(BlankSprite(pages.page[0], 2, true));
    EXPECT_TRUE(BlankSprite(pages.page[0], 2, false));
    EXPECT_TRUE(BlankSprite(pages.page[0], 4, true));
    // A transparent pixel is not colour 0, and a page too short holds no blank tile.
    Pages clear;
    // Byte 3 is the alpha of the first pixel; its colour stays black, so alpha alone decides.
    clear.page[0][3] = 0;
    EXPECT_FALSE(BlankSprite(clear.page[0], 0, false));
    // Page 1 has no ink here, so the length of 1000 bytes, short of the full 65536, is what makes
    // the answer false.
    EXPECT_FALSE(BlankSprite(std::span<const uint8_t>(pages.page[1]).first(1000), 0, false));
}

TEST(SourceOf, TheTileByteOrTheBankPicksThePage)
{
    const struct {
        uint8_t tile;
        bool tall, upperBank;
        int page, first;
    } cases[] = {
        {0x03, true, false, 1, 2},
        {0x02, true, true, 0, 2},
        {0x03, false, true, 1, 3},
        {0x03, false, false, 0, 3},
        {0xFF, true, false, 1, 254},
    };
    // Byte 0x02 with the upper bank still gives page 0 when tall, which shows that the bank counts
    // in 8x8 mode only.
    for (const auto& c : cases) {
        const SpriteSource source = SourceOf(c.tile, c.tall, c.upperBank);
        EXPECT_EQ(source.page, c.page) << int(c.tile);
        EXPECT_EQ(source.tile, c.first) << int(c.tile);
    }
}

TEST(ParkBlankSprites, BlankSpritesGoWhateverTheirPaletteOrFlips)
{
    Pages pages;
    // Tile 0 is left as the one blank tile of page 0.
    for (int tile = 1; tile < 256; ++tile)
        pages.Ink(0, tile, 1, 1);
    Table table;
    table
        .Put(0, 250, 0, 0)         // blank, already below the screen
        .Put(1, 100, 10, 0, 0xC3)  // blank, flipped with sub-palette 3
        .Put(2, 100, 20, 1)        // one pixel of colour 1
        .Put(3, 245, 30, 1)        // not blank but below the screen
        .Put(4, 100, 40, 0, 0x20);
    for (int entry = 5; entry < 64; ++entry)
        table.Put(entry, 50, 0, 9);
    const BlankSweep sweep = ParkBlankSprites(table.Span(), pages.page[0], pages.page[1], false, false, {});
    EXPECT_EQ(table.Y(0), 240);
    EXPECT_EQ(table.Y(1), 240);
    EXPECT_EQ(table.Attributes(1), 0xC3);
    EXPECT_EQ(table.Y(2), 100);
    // Not blank, so its Y of 245 is kept and not set to 240, though used says 0.
    EXPECT_EQ(table.Y(3), 245);
    EXPECT_EQ(table.Y(4), 240);
    EXPECT_EQ(sweep.used[0], 0);
    EXPECT_EQ(sweep.used[1], 0);
    EXPECT_EQ(sweep.used[2], 1);
    EXPECT_EQ(sweep.used[3], 0);
    EXPECT_EQ(sweep.used[5], 1);
    EXPECT_TRUE(sweep.anyBlank);
}

TEST(ParkBlankSprites, TheTileBytePicksPageAndPairIn8x16AndTheBankIn8x8)
{
    // Page 1 holds ink in tile 3 only, page 0 everywhere but tiles 2 and 3.
    Pages pages;
    // Tile 2 of page 1 stays blank, so the first case depends on the lower tile of the pair being
    // read.
    pages.Ink(1, 3, 4, 4);
    for (int tile = 0; tile < 256; ++tile)
        if (tile != 2 && tile != 3)
            pages.Ink(0, tile, 0, 0);
    const struct {
        const char* name;
        uint8_t tile;
        bool tall, upperBank, blank;
    } cases[] = {
        {"0x03: tiles 2 and 3 of page 1", 0x03, true, false, false},
        {"0x02: tiles 2 and 3 of page 0", 0x02, true, false, true},
        {"8x8 with the upper bank reads page 1", 0x03, false, true, false},
        {"8x8 with the upper bank, a blank tile of page 1", 0x02, false, true, true},
        {"8x8 with the lower bank reads page 0", 0x02, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The other 63 entries have tile 0 and may be parked as well; the check looks at entry 0
        // alone.
        Table table;
        table.Put(0, 100, 0, c.tile);
        ParkBlankSprites(table.Span(), pages.page[0], pages.page[1], c.tall, c.upperBank, {});
        EXPECT_EQ(table.Y(0), c.blank ? 240 : 100);
    }
}

TEST(ParkBlankSprites, ABlankSelectedSpriteLeavesTheSelectionInOrder)
{
    Pages pages;
    pages.Ink(0, 1, 0, 0);
    Table table;
    for (int entry = 0; entry < 64; ++entry)
        table.Put(entry, 10, 0, 1);
    // Entry 7 alone gets the blank tile 0; it sits in the middle of the selection, so both its
    // removal and the order 9, 3 are tested.
    table.Put(7, 10, 0, 0);
    const BlankSweep sweep
        = ParkBlankSprites(table.Span(), pages.page[0], pages.page[1], false, false, Selection{9, 7, 3});
    EXPECT_EQ(sweep.selection, (Selection{9, 3}));
    EXPECT_TRUE(sweep.anyBlank);
}

TEST(Used, OnScreenBelowLine240)
{
    Table table;
    table.Put(0, 0, 0).Put(1, 239, 0).Put(2, 240, 0).Put(3, 255, 0);
    const auto used = Used(table.bytes);
    EXPECT_TRUE(used[0]);
    EXPECT_TRUE(used[1]);
    EXPECT_FALSE(used[2]);
    EXPECT_FALSE(used[3]);
    // Not placed by the test, so it still has the Y of 240 the Table constructor gave it.
    EXPECT_FALSE(used[63]);
}

}  // namespace
