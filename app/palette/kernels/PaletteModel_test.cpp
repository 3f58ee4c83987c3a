// Palette memory, the module halves, the panel's cells, the shaders' colour table and the base
// nametable counter, from the rules of the NES palette and the panel's drawn layout.

#include "palette/kernels/PaletteModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::palette;
using Memory = std::array<uint8_t, 32>;

TEST(PaletteMemory, SharedEntriesWriteAllEightAndOwnEntriesOne)
{
    Memory memory{};
    for (size_t n = 0; n < memory.size(); ++n)
        memory[n] = static_cast<uint8_t>(n + 1);
    // Each byte starts as its index plus one, so a stray write to an own colour would show. Entry
    // 20 is a multiple of 4 and stands for the shared colour.
    EXPECT_EQ(SetIndexedColour(memory, 20, 0x0F), 0x0F);
    for (size_t n = 0; n < memory.size(); ++n)
        EXPECT_EQ(memory[n], n % 4 == 0 ? 0x0F : n + 1) << n;

    const Memory before = memory;
    // 21 leaves remainder 1 when divided by 4, so it is an own colour and its neighbour 20 must
    // stay as it was.
    EXPECT_EQ(SetIndexedColour(memory, 21, 0x2A), std::nullopt);
    for (size_t n = 0; n < memory.size(); ++n)
        EXPECT_EQ(memory[n], n == 21 ? 0x2A : before[n]) << n;
}

TEST(PaletteMemory, BytesAboveTheSystemPaletteReadAsItsLastColour)
{
    Memory memory{};
    // 0x40 is the first byte above the range and 0xFF the last possible one, while 0x3F is 63
    // itself and needs no limiting.
    memory[3] = 0x40;
    memory[4] = 0xFF;
    memory[5] = 0x3F;
    EXPECT_EQ(IndexedColour(memory, 3), 63);
    EXPECT_EQ(IndexedColour(memory, 4), 63);
    EXPECT_EQ(IndexedColour(memory, 5), 63);
    EXPECT_EQ(IndexedColour(memory, 6), 0);
}

TEST(PaletteSides, TheActiveEntryKeepsItsPlaceWithinTheHalf)
{
    struct Case {
        int module, entry, expected;
    } cases[] = {{2, 7, 23}, {1, 23, 7}, {3, 23, 23}, {4, 7, 7}, {5, 21, 5}, {9, 5, 21}, {6, 0, 0}, {7, 16, 16}};
    // Module 2 edits the sprites, so entry 7 becomes 7 + 16 = 23; modules 3 and 4 have no case of
    // their own, count as both halves and leave the entry alone.
    for (const Case& c : cases)
        EXPECT_EQ(EntryForSide(c.entry, ModuleSide(c.module)), c.expected) << c.module << " " << c.entry;
}

TEST(PaletteSides, EntrySixteenGoesWithTheLowerFlags)
{
    // Half of 32 is 16. The background side keeps indexes up to and including it and the sprite
    // side those above it, so the two answers are opposite for each index.
    EXPECT_TRUE(SelectionKept(16, 32, Side::Background));
    EXPECT_FALSE(SelectionKept(17, 32, Side::Background));
    EXPECT_FALSE(SelectionKept(16, 32, Side::Sprites));
    EXPECT_TRUE(SelectionKept(17, 32, Side::Sprites));
    EXPECT_FALSE(SelectionKept(0, 32, Side::Sprites));
    for (int n = 0; n < 32; ++n)
        EXPECT_TRUE(SelectionKept(n, 32, Side::Both));
}

TEST(PalettePanel, CellLeftsFollowTheMetrics)
{
    // Empty braces take the default metrics. The last cell starts at 223 and ends at 223 + 15 =
    // 238, the edge that the next test probes.
    const std::array<int, PANEL_CELLS> expected{0, 37, 52, 67, 89, 104, 119, 141, 156, 171, 193, 208, 223};
    EXPECT_EQ(PanelCellLefts({}), expected);
}

TEST(PalettePanel, PointsNameTheirEntry)
{
    // Two rows traced: (10, 20) in layout 0 lies in the sprite row on the shared cell, so
    // sub-palette 2 gives 16 + 8 = 24. (200, 20) lies in cell 10, which spans 193 to 208; that is
    // colour 1 of sub-palette 3, so 16 + 13 = 29.
    struct Case {
        double x, y;
        int layout, subpal, expected;
    } cases[] = {
        {10, 10, 0, 2, 8},
        {10, 20, 0, 2, 24},
        {40, 16, 0, 0, 1},  // the row's own height still counts as the background row
        {40, 16.00002, 0, 0, 17},
        {40, 5, 1, 0, 17},
        {40, 25, 2, 0, 1},
        {40, 25, 3, 0, 1},
        {52, 5, 2, 0, 1},  // the left of two cells sharing a border wins
        {82, 5, 2, 0, 3},
        {83, 5, 2, 0, -1},
        {238, 5, 2, 0, 15},
        {239, 5, 2, 0, -1},
        {135, 5, 2, 0, -1},
        {90, 32, 2, 0, 5},
        {90, 33, 2, 0, -1},
        {90, -1, 2, 0, -1},
        {30, 20, 0, 3, 28},
        {200, 20, 0, 0, 29},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelEntryAt(c.x, c.y, c.layout, c.subpal, {}), c.expected) << c.x << "," << c.y << " " << c.layout;
}

TEST(PalettePanel, EdgesCompareInSinglePrecision)
{
    // 30.0000001 is 30 as a float, so it still lies on the shared cell's right edge.
    EXPECT_EQ(PanelEntryAt(30.0000001, 5, 2, 1, {}), 4);
    // 30.01 is still above 30 as a float, so it falls in the gap before the first own cell at 37.
    EXPECT_EQ(PanelEntryAt(30.01, 5, 2, 1, {}), -1);
}

TEST(ColourTable, EveryEntryInOrderWithOpaqueAlpha)
{
    std::array<int, 64> system{};
    // Red is n, green 2n and blue 255 - n. Red and blue never match, so swapped channels would
    // show, and green reaches at most 126, which stays within its byte.
    for (int n = 0; n < 64; ++n)
        system[static_cast<size_t>(n)] = n | (2 * n) << 8 | (255 - n) << 16;
    Memory memory{};
    for (size_t n = 0; n < memory.size(); ++n)
        memory[n] = static_cast<uint8_t>(n * 2);
    // 0x50 is 80, beyond the system palette, so the table must take colour 63 for this entry
    // instead of 18.
    memory[9] = 0x50;
    const auto table = SubpalColours(memory, system);
    for (int entry = 0; entry < 32; ++entry) {
        const int colour = entry == 9 ? 63 : entry * 2;
        const auto at = static_cast<size_t>(entry * 4);
        EXPECT_DOUBLE_EQ(table[at], colour / 255.0) << entry;
        EXPECT_DOUBLE_EQ(table[at + 1], 2 * colour / 255.0) << entry;
        EXPECT_DOUBLE_EQ(table[at + 2], (255 - colour) / 255.0) << entry;
        EXPECT_EQ(table[at + 3], 1) << entry;
    }
}

TEST(ColourTable, SpritesAreColouredAlikeUnlessTheirOwnValuesDiffer)
{
    struct Case {
        int entry;
        bool same;
    };
    // The background half and the sprite sub-palettes' value 0 draw no sprite pixel.
    const Case cases[] = {{0, true}, {5, true}, {15, true}, {16, true}, {28, true}, {17, false}, {23, false},
        {31, false}};
    std::array<double, COLOUR_TABLE_SIZE> before{};
    for (size_t at = 0; at < before.size(); ++at)
        before[at] = static_cast<double>(at % 7) / 7;
    for (const Case& each : cases) {
        // Channels 0 and 3 are the first and last of an entry's four numbers, so a comparison that
        // starts late or stops early would be caught.
        for (const int channel : {0, 3}) {
            std::array<double, COLOUR_TABLE_SIZE> after = before;
            // Each pass starts from a fresh copy and changes one number, so the answer depends on
            // that entry alone.
            after[static_cast<size_t>(4 * each.entry + channel)] += 0.5;
            EXPECT_EQ(SameSpriteColours(before, after), each.same) << each.entry << " channel " << channel;
        }
    }
}

TEST(BaseNametable, FourStepsCountThroughTheFourNametables)
{
    NametableBits bits{false, false};
    const std::vector<std::pair<bool, bool>> expected{{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& [low, high] : expected) {
        // The result is fed back in, so the four steps must chain: low set, carry into high, both
        // set, then back to zero.
        bits = NextNametableAddress(bits);
        EXPECT_EQ(bits.low, low);
        EXPECT_EQ(bits.high, high);
    }
}

}  // namespace
