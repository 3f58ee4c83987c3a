// The background table read from a "BGND" chunk: slots, names, tile fields and the checks on the
// tile-id table.

#include "Files/Background/Background_Main.h"

#include <gtest/gtest.h>

#include "Files/Background/Background_TestChunk_test.h"

namespace {

using background_test::Chunk;
using background_test::Tileset;

// Chunk::Load changes two globals, the background table and currentGeneration; both are reset here
// so that no test depends on the one before it.
class BackgroundTableTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Background_Free();
        GameData_State().currentGeneration = false;
    }
};

// "grass" appears twice to show that the lowest slot wins, and "Water" shows that case matters.
// Index 4 is one past the last slot.
TEST_F(BackgroundTableTest, EmptySlotsAndNames)
{
    Chunk chunk({Tileset("grass"), std::nullopt, Tileset("grass"), Tileset("water")});
    ASSERT_TRUE(chunk.Load());
    EXPECT_EQ(Background_Count(), 4);
    EXPECT_FALSE(Background_Exists(1));
    EXPECT_STREQ(Background_GetName(1), "<undefined>");
    EXPECT_STREQ(Background_GetName(4), "<undefined>");
    EXPECT_EQ(Background_Get(-1), nullptr);
    EXPECT_EQ(Background_Find("grass"), 0);
    EXPECT_EQ(Background_Find("water"), 3);
    EXPECT_EQ(Background_Find("Water"), -1);
}

TEST_F(BackgroundTableTest, TileFieldsAndAnimatedTiles)
{
    // 24 ids are 8 tiles of 3 frames. i / 3 makes each tile its own frame, then ids 15 to 17
    // replace the row of tile 5.
    std::vector<uint32_t> ids(24);
    for (uint32_t i = 0; i < 24; ++i)
        ids[i] = i / 3;
    ids[15] = 5, ids[16] = 6, ids[17] = 7;
    Chunk chunk({Tileset("anim", 16, 8, 3, 3, 8, 250000, ids)});
    ASSERT_TRUE(chunk.Load());
    const CBackground* tileset = Background_Get(0);
    ASSERT_NE(tileset, nullptr);
    EXPECT_EQ(tileset->tileWidth, 16);
    EXPECT_EQ(tileset->tileHeight, 8);
    EXPECT_EQ(tileset->tileColumns, 3);
    EXPECT_EQ(tileset->frameCount, 3);
    EXPECT_EQ(tileset->tileCount, 8);
    EXPECT_EQ(tileset->frameLengthMicroseconds, 250000);
    EXPECT_EQ(tileset->AnimatedTile(5, 0), 5u);
    EXPECT_EQ(tileset->AnimatedTile(5, 1), 6u);
    // Frame 5 wraps to 5 % 3 = 2, the last id of the row. Below, index 9 lies past the 8 tiles and
    // gives 0.
    EXPECT_EQ(tileset->AnimatedTile(5, 5), 7u);
    EXPECT_EQ(tileset->AnimatedTile(9, 1), 0u);
}

TEST_F(BackgroundTableTest, OlderGameDataReadsNoTileFields)
{
    Chunk chunk({Tileset("old")});
    // Passing false clears currentGeneration, so ReadEntry does not call ReadTiles, whatever
    // version the entry carries.
    ASSERT_TRUE(chunk.Load(false));
    EXPECT_EQ(Background_Get(0)->tileCount, 0);
    EXPECT_EQ(Background_Get(0)->tileIds, nullptr);
}

// The tile-id table is tile count x frames words: a count that reaches past the chunk is refused, the
// table is left empty.
TEST_F(BackgroundTableTest, DamagedChunksAreRefused)
{
    // A good table is loaded first so that the first refused load also has to drop "kept".
    Chunk good({Tileset("kept")});
    ASSERT_TRUE(good.Load());
    // Where each damage goes: in the entry, or in the slot table.
    struct Damage {
        const char* what;
        bool inEntry;
        // A byte offset from the entry, or from the chunk body when inEntry is false; there 0 is
        // the slot count and 4 the first entry offset.
        size_t at;
        uint32_t value;
    };
    // The frames case needs 8 x 0x40000000 x 4 = 2^35 bytes, which would wrap to 0 in 32-bit
    // arithmetic and pass. 0xFFFFFFFF is read back as -1.
    const Damage cases[] = {
        {"tile count past the chunk", true, 48, 0x10000},
        {"frames past the chunk", true, 44, 0x40000000},
        {"negative tile count", true, 48, 0xFFFFFFFF},
        {"name past the file", true, 0, 0x7FFFFFF0},
        {"entry offset past the chunk", false, 4, 0x7FFFFFF0},
        {"slot count past the chunk", false, 0, 1000},
    };
    // A fresh chunk each round keeps the damages apart, so each case stands for one check.
    for (const Damage& damage : cases) {
        Chunk chunk({Tileset("bad")});
        chunk.Put((damage.inEntry ? chunk.Entry(0) : chunk.Body()) + damage.at, damage.value);
        EXPECT_FALSE(chunk.Load()) << damage.what;
        EXPECT_TRUE(chunk.View().Damaged()) << damage.what;
        EXPECT_EQ(Background_Find("kept"), -1) << damage.what;
    }
}

}  // namespace
