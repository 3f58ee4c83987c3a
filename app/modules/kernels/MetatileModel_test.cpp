// The metatile scan, generation, clearing, data positions and the grid of pictures.

#include "modules/kernels/MetatileModel.h"

#include "document/Nes.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

using namespace qor::modules;
namespace nes = qor::nes;

using Nametable = std::array<uint8_t, nes::NAMETABLE_BYTES>;

// Each 2 x 2 block (bx, by) holds its own row and column, so all 240 differ; every quadrant has palette p.
Nametable DistinctBlocks(int p = 0)
{
    Nametable nam{};
    // A block row is two rows of 32 tiles, so its blocks start 64 bytes apart. The last block, by
    // = 14 and bx = 15, starts at 926 and ends at 926 + 33 = 959, the last tile byte before the
    // attributes.
    for (int by = 0; by < 15; ++by)
        for (int bx = 0; bx < 16; ++bx) {
            const int n = (16 * by + bx) % 64, base = 64 * by + 2 * bx;
            // This number repeats after four block rows, so it can't tell all blocks apart. The by
            // and bx bytes below do that.
            nam[static_cast<size_t>(base)] = static_cast<uint8_t>(n);
            nam[static_cast<size_t>(base + 1)] = static_cast<uint8_t>(by);
            nam[static_cast<size_t>(base + 32)] = static_cast<uint8_t>(bx);
            nam[static_cast<size_t>(base + 33)] = 7;
        }
    // Multiplying by 0x55 copies the two bits of p into all four quadrants: p = 1 gives
    // 0b01010101. It needs p in 0..3, since a larger value would spill into the neighbouring
    // quadrants.
    for (int a = 0; a < nes::ATTRIBUTE_BYTES; ++a)
        nam[static_cast<size_t>(nes::ATTRIBUTE_OFFSET + a)] = static_cast<uint8_t>(p * 0x55);
    return nam;
}

// The plain reading: every block at an even row and column, in reading order.
std::vector<double> SecondGeneration(const std::vector<const Nametable*>& nams)
{
    std::vector<double> data;
    // One list collects the blocks of all the nametables, so a block known from an earlier one is
    // not added again.
    for (const Nametable* nam : nams)
        for (int row = 0; row < 30; row += 2)
            for (int col = 0; col < 32; col += 2) {
                std::vector<double> m;
                // Column offset first, then row offset: top-left, top-right, bottom-left,
                // bottom-right, which is the row-major order of the set.
                for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                    m.push_back((*nam)[static_cast<size_t>((row + dr) * 32 + col + dc)]);
                // An attribute byte covers 4 x 4 tiles, eight bytes to a row. Row 6, column 10
                // reads byte 960 + 8 + 2 = 970.
                const int a = (*nam)[static_cast<size_t>(960 + (row / 4) * 8 + col / 4)];
                // The quadrant inside that byte: 0 and 1 on top, 2 and 3 below. Row 6, column 10
                // gives 1 * 2 + 1 = 3, so its palette sits in bits 6 and 7.
                const int q = ((row / 2) % 2) * 2 + (col / 2) % 2;
                for (int k = 0; k < 4; ++k)
                    m.push_back((a >> (2 * q)) & 3);
                bool seen = false;
                // `data` only grows by eight entries at a time here, so a comparison that starts
                // at a multiple of 8 stays inside it.
                for (size_t o = 0; o < data.size(); o += 8)
                    seen = seen || std::equal(m.begin(), m.end(), data.begin() + static_cast<long>(o));
                if (!seen)
                    data.insert(data.end(), m.begin(), m.end());
            }
    return data;
}

// Each entry is checked against the byte it came from, so a swapped axis or a wrong stride shows
// up at the first block that differs.
TEST(MetatileBlocks, TheScanVisitsTwoHundredFortyBlocksInReadingOrder)
{
    const Nametable nam = DistinctBlocks();
    const std::vector<Metatile> blocks = Blocks(nam, 2, 2);
    ASSERT_EQ(blocks.size(), 240u);
    for (int by = 0; by < 15; ++by)
        for (int bx = 0; bx < 16; ++bx) {
            const Metatile& m = blocks[static_cast<size_t>(16 * by + bx)];
            const int base = 64 * by + 2 * bx;
            EXPECT_EQ(m[0], nam[static_cast<size_t>(base)]);
            EXPECT_EQ(m[1], nam[static_cast<size_t>(base + 1)]);
            EXPECT_EQ(m[2], nam[static_cast<size_t>(base + 32)]);
            EXPECT_EQ(m[3], nam[static_cast<size_t>(base + 33)]);
        }
    // The last block row comes from tile rows 28 and 29, never from the attribute bytes.
    EXPECT_EQ(blocks.back()[1], 14);
    // Entry 2 is the lower-left tile, which holds bx, so the last block has 15 there and by = 14
    // in entry 1.
    EXPECT_EQ(blocks.back()[2], 15);
}

TEST(MetatileBlocks, EachQuadrantGivesItsOwnSubPalette)
{
    Nametable nam{};
    nam[nes::ATTRIBUTE_OFFSET] = 0b11100100;  // quadrants 0, 1, 2, 3 -> palettes 0, 1, 2, 3
    const std::vector<Metatile> blocks = Blocks(nam, 2, 2);
    // Pairs of block index and palette. A block row has 16 blocks, so blocks 16 and 17 lie right
    // under 0 and 1 and share their attribute byte.
    const std::array<std::pair<size_t, int>, 4> cases{{{0, 0}, {1, 1}, {16, 2}, {17, 3}}};
    for (const auto& [block, palette] : cases)
        for (size_t k = 4; k < 8; ++k)
            EXPECT_EQ(blocks[block][k], palette) << block;
}

TEST(MetatileBlocks, BadSizesOrShortNametablesGiveNoBlocks)
{
    const Nametable nam{};
    EXPECT_TRUE(Blocks(nam, 0, 2).empty());
    EXPECT_TRUE(Blocks(nam, 2, -1).empty());
    // 1000 bytes hold all 960 tiles but only part of the attribute table, and that already counts
    // as too short.
    EXPECT_TRUE(Blocks(std::span<const uint8_t>(nam.data(), 1000), 2, 2).empty());
    // A tall block that would reach past the nametable is left out, not read past its end.
    for (const Metatile& m : Blocks(nam, 1, 20))
        EXPECT_EQ(m.size(), 40u);
}

TEST(MetatileGenerate, TheCasesOfTheCommand)
{
    Nametable zero{};
    std::vector<double> data;
    // All 240 blocks are equal, so the result of 1 shows that blocks are also compared with those
    // appended during the same call.
    EXPECT_EQ(Generate(data, Blocks(zero, 2, 2)), 1);
    EXPECT_EQ(data, std::vector<double>(8, 0));
    EXPECT_EQ(Generate(data, Blocks(zero, 2, 2)), 0) << "a second run adds none";

    // The same tiles under another sub-palette, and the same tiles rearranged: two each.
    Nametable palettes{};
    // Only the top-left quadrant gets palette 1, so block 0 differs from the other 239 in its last
    // four entries alone.
    palettes[nes::ATTRIBUTE_OFFSET] = 0b01;
    std::vector<double> two;
    EXPECT_EQ(Generate(two, Blocks(palettes, 2, 2)), 2);
    Nametable arranged{};
    // Bytes 0 and 33 are the upper-left and lower-right tiles of block 0, giving 1, 0, 0, 1. The
    // swapped nametable below gives 0, 1, 1, 0.
    arranged[0] = 1;
    arranged[33] = 1;
    std::vector<double> also;
    Generate(also, Blocks(arranged, 2, 2));
    Nametable swapped{};
    swapped[1] = 1;
    swapped[32] = 1;
    EXPECT_EQ(Generate(also, Blocks(swapped, 2, 2)), 1) << "block 0 rearranged is new, the rest are known";
}

TEST(MetatileGenerate, AgreesWithAPlainLoopOverSeededNametables)
{
    // The generator has a fixed seed and runs on through all the rounds, so every run of the test
    // sees the same nametables. The loop's `seed` only sets the alphabet, from 2 values up to 7.
    std::mt19937 random(80);
    for (int seed = 0; seed < 6; ++seed) {
        Nametable first{}, second{};
        for (Nametable* nam : {&first, &second})
            for (uint8_t& byte : *nam)
                byte = static_cast<uint8_t>(random() % (seed + 2));  // small alphabets make repeats
        std::vector<double> data;
        Generate(data, Blocks(first, 2, 2));
        EXPECT_EQ(data, SecondGeneration({&first})) << seed;
        // The second call extends the first one's set, and the result must equal one plain pass
        // over both nametables, order included.
        Generate(data, Blocks(second, 2, 2));
        EXPECT_EQ(data, SecondGeneration({&first, &second})) << seed;
    }
}

TEST(MetatileGenerate, DistinctBlocksAllBecomeMetatilesAndASecondNametableAppendsOnlyItsNewOnes)
{
    std::vector<double> data;
    EXPECT_EQ(Generate(data, Blocks(DistinctBlocks(), 2, 2)), 240);
    EXPECT_EQ(data.size(), 240u * 8);
    EXPECT_EQ(Generate(data, Blocks(DistinctBlocks(), 2, 2)), 0);
    // The palette entries take part in the comparison: equal tiles with 1 instead of 0 in the last
    // four entries are new metatiles.
    EXPECT_EQ(Generate(data, Blocks(DistinctBlocks(1), 2, 2)), 240) << "the same tiles under palette 1";
}

TEST(MetatileGenerate, ARaggedTailIsNeverComparedPastItsEnd)
{
    // One whole metatile of zeros and three loose entries. The zero block matches the whole one,
    // so nothing is appended and the tail stays as it was.
    std::vector<double> data{0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5};
    Nametable zero{};
    EXPECT_EQ(Generate(data, Blocks(zero, 2, 2)), 0);
    EXPECT_EQ(data.size(), 11u);
}

TEST(MetatileClear, TheFirstMetatileGoes)
{
    struct Case {
        std::vector<double> before, after;
    };
    const std::vector<double> a(8, 1), b(8, 2), c(8, 3);
    std::vector<double> abc = a, bc = b;
    abc.insert(abc.end(), b.begin(), b.end());
    abc.insert(abc.end(), c.begin(), c.end());
    bc.insert(bc.end(), c.begin(), c.end());
    // In turn: the later metatiles move to the front, a single one leaves nothing, empty data
    // stays empty, and three entries, fewer than a metatile, are dropped altogether.
    const Case cases[] = {{abc, bc}, {a, {}}, {{}, {}}, {{1, 2, 3}, {}}};
    for (const Case& k : cases) {
        std::vector<double> data = k.before;
        ClearFirst(data, 8);
        EXPECT_EQ(data, k.after) << k.before.size();
    }
}

TEST(MetatileCells, PositionsOfTilesAndPalettes)
{
    struct Case {
        int index, r, c, w, h, tile, palette;
    };
    // For index 1, r = 1, c = 2 and blocks of 3 x 2, a metatile takes 12 entries: the tile is at
    // 12 + 1 * 3 + 2 = 17 and its palette w * h = 6 further, at 23. The uneven size shows whether
    // rows step by w or by h.
    const Case cases[]
        = {{3, 0, 0, 2, 2, 24, 28}, {3, 1, 1, 2, 2, 27, 31}, {0, 0, 1, 2, 2, 1, 5}, {1, 1, 2, 3, 2, 17, 23}};
    for (const Case& k : cases) {
        const MetatileCell cell = Cell(k.index, k.r, k.c, k.w, k.h);
        EXPECT_EQ(cell.tile, k.tile) << k.index;
        EXPECT_EQ(cell.palette, k.palette) << k.index;
    }
    EXPECT_EQ(MetatileCount(24, 2, 2), 3);
    EXPECT_EQ(MetatileCount(31, 2, 2), 3) << "only whole metatiles count";
    // A width of 0 makes the metatile size 0, and the count is then 0 instead of a division by it.
    EXPECT_EQ(MetatileCount(8, 0, 2), 0);
}

TEST(MetatileGrid, RowsWrapAfterTheAdvance)
{
    EXPECT_TRUE(GridPlaces(0, 0, 0, 512, 2, 2).empty());
    // A picture of two tiles advances by 16 pixels, so 32 of them fill 512 exactly. The next
    // corner would be at 512, no longer left of the limit, and place 32 starts the second row.
    const std::vector<GridPlace> wide = GridPlaces(33, 0, 0, 512, 2, 2);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(wide[static_cast<size_t>(i)].x, 16 * i);
        EXPECT_EQ(wide[static_cast<size_t>(i)].y, 0);
    }
    EXPECT_EQ(wide[32].x, 0);
    EXPECT_EQ(wide[32].y, 16);
    // The limit is 10 + 500 = 510. Place 31 starts at 506, still left of it, and stays in the row
    // although it ends at 522. The next corner, 522, wraps.
    const std::vector<GridPlace> narrow = GridPlaces(33, 10, 20, 500, 2, 2);
    EXPECT_EQ(narrow[31].x, 10 + 496) << "the 32nd overhangs the row by 12";
    EXPECT_EQ(narrow[31].y, 20);
    EXPECT_EQ(narrow[32].x, 10);
    EXPECT_EQ(narrow[32].y, 36);
}

}  // namespace
