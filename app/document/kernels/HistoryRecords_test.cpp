// The undo records' packing: bytes at the layout's offsets written out by hand, what comes back,
// and short records.

#include "document/kernels/HistoryRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::document;
using Bytes = std::vector<uint8_t>;

// Holds one example of each case: a complete selection, one with a single -1, one of nothing but
// -1, a value past one byte (260), and a list whose count needs two bytes.
SelectionRecord Sample()
{
    SelectionRecord selections;
    selections.sprites = {5, 63};
    selections.chrTile = {17, 18};
    selections.chrPixel = {1, -1, 3, 4};
    selections.namTile = {-1, -1, -1, -1};
    selections.namPixel = {0, 260, 2, 3};
    for (int i = 0; i < 300; ++i)
        selections.attributes.push_back(i % 200);
    selections.modes = {-1, 3, 1, 31, 29, 0, 7, 300, 200};
    return selections;
}

TEST(MiscRecord, FieldsSitAtTheirOffsetsAsLowBytes)
{
    const MiscRecord record = PackMiscRecord(Sample());
    // Starting from zeros also checks the reserved bytes 65 to 72.
    Bytes expected(1126, 0);
    expected[0] = 2;
    expected[1] = 5;
    expected[2] = 63;
    // The two sprites take slots 1 and 2, so the filler covers 3 to 64.
    std::fill(expected.begin() + 3, expected.begin() + 65, 66);
    // CHR tile: complete; CHR pixel: one -1 so no flag; nametable tile: none; nametable pixel: 260 as 4.
    for (const auto& [at, bytes] :
        std::vector<std::pair<int, Bytes>>{{73, {1, 17, 18}}, {76, {0, 1, 255, 3, 4}}, {81, {0, 255, 255, 255, 255}},
            {86, {1, 0, 4, 2, 3}}, {91, {1, 44}}, {1117, {255, 3, 1, 31, 29, 0, 7, 44, 200}}})
        std::copy(bytes.begin(), bytes.end(), expected.begin() + at);
    for (int i = 0; i < 300; ++i)
        expected[static_cast<size_t>(93 + i)] = static_cast<uint8_t>(i % 200);
    // 93 + 300 = 393 is the first unused attribute slot, and 1117 is the first mode.
    std::fill(expected.begin() + 393, expected.begin() + 1117, 77);
    EXPECT_EQ(Bytes(record.begin(), record.end()), expected);
}

// The round trip is not exact: this pins which values change on the way.
TEST(MiscRecord, WhatComesBack)
{
    const MiscRecord record = PackMiscRecord(Sample());
    const SelectionRecord back = UnpackMiscRecord(record);
    EXPECT_EQ(back.sprites, (std::vector<int>{5, 63}));
    EXPECT_EQ(back.chrTile, (std::array<int, 2>{17, 18}));
    // A selection with any -1 comes back all -1.
    EXPECT_EQ(back.chrPixel, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(back.namTile, (std::array<int, 4>{-1, -1, -1, -1}));
    // No element is -1, so the flag is set and the selection returns, with 260 cut to 4.
    EXPECT_EQ(back.namPixel, (std::array<int, 4>{0, 4, 2, 3}));
    EXPECT_EQ(back.attributes, Sample().attributes);
    // The modes have no flag, so -1 stays 255, and 300 returns as 300 - 256 = 44.
    EXPECT_EQ(back.modes, (std::array<int, 9>{255, 3, 1, 31, 29, 0, 7, 44, 200}));
}

TEST(MiscRecord, CountsPastTheRecordAndShortRecordsStopAtItsEnd)
{
    // A default SelectionRecord has empty lists and selections of zeros. Zero is a valid element,
    // so the flags are 1.
    MiscRecord record = PackMiscRecord({});
    record[91] = 255;  // 65,280 attributes and more
    record[0] = 200;   // sprites run on into the bytes after their slots
    const SelectionRecord back = UnpackMiscRecord(record);
    // The count asks for 65,280, but just 1,033 bytes follow offset 93.
    EXPECT_EQ(back.attributes.size(), 1126u - 93);
    ASSERT_EQ(back.sprites.size(), 200u);
    // Sprite i is read from offset 1 + i, so 63 is the last filler slot at offset 64, and 72 is
    // offset 73.
    EXPECT_EQ(back.sprites[63], 66);
    EXPECT_EQ(back.sprites[72], 1);  // the CHR tile flag of a selection of zeros

    // The count says 3 but one sprite byte follows. The missing flags read 0 and give -1, while
    // the missing modes stay 0.
    const SelectionRecord none = UnpackMiscRecord(Bytes{3, 9});
    EXPECT_EQ(none.sprites, (std::vector<int>{9}));
    EXPECT_EQ(none.chrTile, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(none.modes, (std::array<int, 9>{}));
}

TEST(TileListRecord, CountHighLowThenTheTiles)
{
    const struct {
        std::vector<int> tiles;
        Bytes record;
    } cases[] = {{{}, {}}, {{7, 8, 9}, {0, 3, 7, 8, 9}}, {{-1, 256}, {0, 2, 255, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(PackTileList(c.tiles), c.record);
        if (!c.record.empty()) {
            // The records are compared, not the tiles, because {-1, 256} unpacks as {255, 0}.
            // Packing that again must give the same bytes.
            EXPECT_EQ(PackTileList(UnpackTileList(c.record)), c.record);
        }
    }
    std::vector<int> many(300, 4);
    const Bytes record = PackTileList(many);
    // 300 = 1 * 256 + 44, high byte first, unlike the dimensions.
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 2), (Bytes{1, 44}));
    EXPECT_EQ(UnpackTileList(record), many);
    // A record that ends early gives the tiles it holds.
    EXPECT_EQ(UnpackTileList(Bytes{0, 5, 1, 2}), (std::vector<int>{1, 2}));
    // The missing low byte reads 0, so the count is 0.
    EXPECT_EQ(UnpackTileList(Bytes{0}), std::vector<int>());
}

TEST(DimensionsRecord, SignedSixteenBitLittleEndian)
{
    // Covers both ends of the signed range and 65,535, which shares its bytes with -1 and so comes
    // back as -1.
    const std::array<int, 8> dimensions{-1, -1, 300, 2, 0, 32767, -32768, 65535};
    const std::array<uint8_t, 16> expected{
        0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0x02, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0xFF, 0xFF};
    EXPECT_EQ(PackDimensions(dimensions), expected);
    EXPECT_EQ(UnpackDimensions(expected), (std::array<int, 8>{-1, -1, 300, 2, 0, 32767, -32768, -1}));
    // The third byte is the low half of the second number. Its missing high half reads 0, which
    // gives 7.
    EXPECT_EQ(UnpackDimensions(Bytes{5, 0, 7}), (std::array<int, 8>{5, 7, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
