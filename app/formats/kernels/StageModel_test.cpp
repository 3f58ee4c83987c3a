// Stage files: the input in column order as tiles, attributes and the whole stage, or in 4x4 blocks;
// inputs that do not fit their layout are refused before anything is written.

#include "formats/kernels/StageModel.h"

#include <gtest/gtest.h>

#include "formats/FormatFixtures.h"

namespace {

using namespace qor::formats;
using namespace qor::formats::fixtures;

// Byte i holds a value that tells it from its neighbours.
Bytes Numbered(size_t size)
{
    // Neighbours differ by 7. The i / 256 part also separates bytes 256 apart, which i * 7 alone
    // would make equal.
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    return bytes;
}

// A map file: w x h tiles, `attributes` bytes, then the trailer.
Bytes MapFile(int w, int h, int attributes)
{
    // Tiles and attributes share one numbering, so attribute k of the file is byte w * h + k.
    Bytes file = Numbered(static_cast<size_t>(w * h + attributes));
    file.insert(file.end(),
        {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8)});
    return file;
}

// The file without `cut` bytes before its trailer.
Bytes Truncated(Bytes file, size_t cut)
{
    // The trailer stays, so it goes on claiming the full dimensions over fewer bytes.
    file.erase(file.end() - 4 - static_cast<std::ptrdiff_t>(cut), file.end() - 4);
    return file;
}

// A file shorter than its trailer has none.
StageTrailer TrailerOf(const Bytes& file)
{
    // Must come first: size() - 4 is unsigned and would wrap for a shorter file.
    if (file.size() < 4)
        return {};
    return {file[file.size() - 4], file[file.size() - 3], file[file.size() - 2], file[file.size() - 1]};
}

StageShape Layout(const Bytes& file, bool isMap, bool blocks)
{
    // A nametable gets a zero trailer, which StageLayout does not read when isMap is false.
    return StageLayout(static_cast<int64_t>(file.size()), isMap ? TrailerOf(file) : StageTrailer{}, isMap, blocks);
}

TEST(StageLayout, OnlyAnExactLowerCaseMapExtensionIsAMap)
{
    EXPECT_TRUE(IsStageMap(".map"));
    EXPECT_FALSE(IsStageMap(".MAP"));
    EXPECT_FALSE(IsStageMap(".nam"));
    EXPECT_FALSE(IsStageMap(""));
}

TEST(StageImages, NametableInColumnOrder)
{
    const Bytes input = Numbered(1024);
    const StageShape shape = Layout(input, false, false);
    ASSERT_EQ(shape.refusal, StageRefusal::None);
    EXPECT_EQ(shape.width, 32);
    EXPECT_EQ(shape.height, 30);
    EXPECT_EQ(shape.attributes, 64);
    const StageImageSet images = StageImages(input, shape);

    // 960 tiles and the 4 trailer bytes.
    ASSERT_EQ(images.tiles.size(), 964u);
    // The tile to the right moves a whole column of 30 places, the tile below moves one. The loop
    // then checks every tile the same way.
    EXPECT_EQ(images.tiles[30], input[1]);
    EXPECT_EQ(images.tiles[1], input[32]);
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 30; ++y)
            ASSERT_EQ(images.tiles[static_cast<size_t>(x * 30 + y)], input[static_cast<size_t>(y * 32 + x)]);
    }
    // The input has no trailer, so these bytes come from the fixed nametable dimensions.
    EXPECT_EQ(Bytes(images.tiles.end() - 4, images.tiles.end()), (Bytes{32, 0, 30, 0}));

    ASSERT_EQ(images.attributes.size(), 64u);
    // Both the input and the output grid are 8 x 8, so only the roles of row and column change.
    for (int ax = 0; ax < 8; ++ax) {
        for (int ay = 0; ay < 8; ++ay)
            ASSERT_EQ(
                images.attributes[static_cast<size_t>(ax * 8 + ay)], input[static_cast<size_t>(960 + ay * 8 + ax)]);
    }

    // The stage holds the two other images back to back without the trailer, as long as the input
    // itself.
    ASSERT_EQ(images.stage.size(), 1024u);
    EXPECT_EQ(
        Bytes(images.stage.begin(), images.stage.begin() + 960), Bytes(images.tiles.begin(), images.tiles.end() - 4));
    EXPECT_EQ(Bytes(images.stage.begin() + 960, images.stage.end()), images.attributes);
}

TEST(StageImages, MapKeepsItsTrailerAndColumnHeight)
{
    const Bytes input = MapFile(64, 60, 240);
    // 64 x 60 = 3840 tiles, a 16 x 15 grid of 240 attributes and the trailer.
    ASSERT_EQ(input.size(), 4084u);
    const StageShape shape = Layout(input, true, false);
    ASSERT_EQ(shape.refusal, StageRefusal::None);
    EXPECT_EQ(shape.rows, 15);
    const StageImageSet images = StageImages(input, shape);
    ASSERT_EQ(images.tiles.size(), 3844u);
    EXPECT_EQ(Bytes(images.tiles.end() - 4, images.tiles.end()), (Bytes{64, 0, 60, 0}));
    EXPECT_EQ(images.tiles[60], input[1]);
    ASSERT_EQ(images.attributes.size(), 240u);
    // Grid column 1, row 2: input attribute 2 x 16 + 1, at 1 x 15 + 2.
    EXPECT_EQ(images.attributes[17], input[3840 + 33]);
    // 4084 bytes less the trailer, which the stage does not take over.
    EXPECT_EQ(images.stage.size(), 4080u);
}

// A nametable without its whole attribute table: the .atr ends after its highest byte, holes are 0.
TEST(StageImages, ShortAttributeTableEndsAtItsHighestByte)
{
    const Bytes input = Numbered(970);
    const StageImageSet images = StageImages(input, Layout(input, false, false));
    // Ten bytes: grid rows 0 (8 bytes) and 1 (columns 0, 1); the highest lands at 7 x 8 + 0.
    ASSERT_EQ(images.attributes.size(), 57u);
    // Input attribute 9 is column 1, row 1 of the grid and so lands at 1 x 8 + 1.
    EXPECT_EQ(images.attributes[1 * 8 + 1], input[969]);
    // Place 2 is column 0, row 2, which would be input attribute 16; only ten are present.
    EXPECT_EQ(images.attributes[2], 0);
    // The .stg keeps the input's length, although the .atr has grown to 57 bytes.
    EXPECT_EQ(images.stage.size(), 970u);
}

TEST(StageLayout, RefusesInputsThatDoNotFit)
{
    // Several cases lie one byte past a limit: 1025 leaves 65 attributes for 64 places, the 8 x 8
    // map has 5 for a 2 x 2 grid, and in 4x4 form it has 3 where 4 are needed. The cut 16 x 16 map
    // keeps 246 bytes for 256 tiles.
    const struct {
        const char* name;
        Bytes file;
        bool isMap;
        bool blocks;
        StageRefusal refusal;
        int64_t required;
    } cases[] = {
        {"a nametable below 960 bytes", Numbered(959), false, false, StageRefusal::TooShort, 960},
        {"a 4x4 nametable below 1016 bytes", Numbered(1015), false, true, StageRefusal::TooShort, 1016},
        {"a map below its trailer", Numbered(3), true, false, StageRefusal::TooShort, 4},
        {"a nametable with more attributes than 64", Numbered(1025), false, false, StageRefusal::Misfit, 0},
        {"a map with trailing data", MapFile(8, 8, 5), true, false, StageRefusal::Misfit, 0},
        {"a map whose tiles run past its data", Truncated(MapFile(16, 16, 0), 10), true, false, StageRefusal::Misfit,
            0},
        {"a map of width 0", MapFile(0, 8, 0), true, false, StageRefusal::Misfit, 0},
        {"a map of height 0", MapFile(8, 0, 0), true, true, StageRefusal::Misfit, 0},
        {"a map of width 6", MapFile(6, 8, 2), true, false, StageRefusal::Misfit, 0},
        {"a 4x4 map without its attribute bytes", MapFile(8, 8, 3), true, true, StageRefusal::Misfit, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StageShape shape = Layout(c.file, c.isMap, c.blocks);
        EXPECT_EQ(shape.refusal, c.refusal);
        EXPECT_EQ(shape.required, c.required);
        // Both image functions must return nothing for a refused shape, whichever form it was laid
        // out for.
        EXPECT_TRUE(StageImages(c.file, shape).tiles.empty());
        EXPECT_TRUE(Stage4x4(c.file, shape).empty());
    }
    // StageLayout needs only the size, so no file of over 4 MiB has to be built.
    const StageShape large = StageLayout(STAGE_INPUT_LIMIT + 1, {}, false, false);
    EXPECT_EQ(large.refusal, StageRefusal::TooLarge);
    EXPECT_EQ(StageWarning(large), "Error: File is 4194305 bytes long.\r\n\t\tIt must be at most 4194304 bytes big.");
    // 48 tiles, 2 attributes and the trailer make the 54 bytes; the message gives the full file
    // size, not the data size.
    EXPECT_EQ(StageWarning(Layout(MapFile(6, 8, 2), true, false)),
        "Error: A stage of 6 x 8 tiles does not match a file of 54 bytes.");
    // A width of 6 is fine in 4x4 blocks: its partial column is left out.
    EXPECT_EQ(Layout(MapFile(6, 8, 2), true, true).refusal, StageRefusal::None);
}

TEST(Stage4x4, NametableBlocks)
{
    const Bytes input = Numbered(1024);
    const StageShape shape = Layout(input, false, true);
    ASSERT_EQ(shape.refusal, StageRefusal::None);
    // 32 x 28 = 896 tiles, which hold three whole steps of 256.
    EXPECT_EQ(shape.tiles / STAGE_PROGRESS_TILES, 3);
    const Bytes image = Stage4x4(input, shape);
    ASSERT_EQ(image.size(), 1028u);
    // Checks the 16 tiles of one block row by row and then its attribute. `at` is passed as a
    // number instead of being computed from column and row, so that the block order is tested too.
    const auto expectBlock = [&](size_t at, int column, int row, size_t attribute) {
        for (int ty = 0; ty < 4; ++ty) {
            for (int tx = 0; tx < 4; ++tx)
                EXPECT_EQ(image[at + static_cast<size_t>(ty * 4 + tx)],
                    input[static_cast<size_t>((row * 4 + ty) * 32 + column * 4 + tx)]);
        }
        EXPECT_EQ(image[at + 16], input[attribute]);
    };
    // Going down one block adds 17 bytes; going right one column adds 7 x 17 = 119. The last
    // block, column 7 and row 6, is number 7 x 7 + 6 = 55.
    expectBlock(0, 0, 0, 960);
    expectBlock(17, 0, 1, 968);
    expectBlock(119, 1, 0, 961);
    expectBlock(55 * 17, 7, 6, 960 + 6 * 8 + 7);
    // 56 blocks of 17 bytes end at 952; the 72 bytes up to the trailer stay 0.
    EXPECT_EQ(Bytes(image.begin() + 952, image.begin() + 1024), Bytes(72, 0));
    // The height is 28, not 30, because the trailer describes the whole blocks only.
    EXPECT_EQ(Bytes(image.end() - 4, image.end()), (Bytes{32, 0, 28, 0}));
}

TEST(Stage4x4, MapBlocksAndPartialBlocksLeftOut)
{
    const Bytes input = MapFile(64, 60, 240);
    const Bytes image = Stage4x4(input, Layout(input, true, true));
    // 16 x 15 blocks of 17 bytes make 4080, so here the blocks reach right up to the trailer.
    ASSERT_EQ(image.size(), 4084u);
    EXPECT_EQ(Bytes(image.end() - 4, image.end()), (Bytes{64, 0, 60, 0}));
    // Block (1, 2) at (1 x 15 + 2) x 17: its first tile is column 4, row 8; its attribute row 2, column 1.
    EXPECT_EQ(image[17 * 17], input[8 * 64 + 4]);
    EXPECT_EQ(image[17 * 17 + 16], input[3840 + 2 * 16 + 1]);

    // 6 x 5 tiles: one whole block; column 4-5 and row 4 have none and overwrite nothing.
    Bytes odd(30);
    // Numbered from 100, six to a row, so a copied tile is told from the zero fill.
    for (size_t i = 0; i < odd.size(); ++i)
        odd[i] = static_cast<uint8_t>(100 + i);
    // The single attribute byte, for the one whole block.
    odd.push_back(77);
    odd.insert(odd.end(), {6, 0, 5, 0});
    const Bytes blocks = Stage4x4(odd, Layout(odd, true, true));
    ASSERT_EQ(blocks.size(), 35u);
    // Each group of four skips two values, the tiles of columns 4 and 5: 103 is followed by 106.
    const Bytes expected{100, 101, 102, 103, 106, 107, 108, 109, 112, 113, 114, 115, 118, 119, 120, 121, 77};
    EXPECT_EQ(Bytes(blocks.begin(), blocks.begin() + 17), expected);
    // The block takes 17 of the 31 data bytes; tiles without a block must leave the other 14 at 0.
    EXPECT_EQ(Bytes(blocks.begin() + 17, blocks.begin() + 31), Bytes(14, 0));
}

}  // namespace
