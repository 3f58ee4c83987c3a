// The tileset built-ins over a written "BGND" chunk: the name and the info struct with its frames.

#include "Files/Background/Background_Builtins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Background/Background_TestChunk_test.h"
#include "Files/Base/GC.h"
#include "Files/Code/BuiltinCalls_test.h"

namespace {

using builtin_calls::Call;
using builtin_calls::TextOf;

// Copies the elements out for comparison. A null pointer or a value that is not an array gives an
// empty vector, so a missing member fails the expectation instead of being dereferenced.
std::vector<double> RealsOf(const RValue* value)
{
    std::vector<double> reals;
    if (value == nullptr || value->Kind() != VALUE_ARRAY)
        return reals;
    for (int i = 0; i < value->pRefArray->length; ++i)
        reals.push_back(value->pRefArray->items[i].val);
    return reals;
}

// Runs each test with g_GCEnabled off and puts the old value back. While it is off,
// GC_RegisterObject leaves objects out of the generations and GC_PushTempRoot does nothing.
class TilesetBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_gcWasEnabled = g_GCEnabled;
        g_GCEnabled = false;
    }
    void TearDown() override
    {
        // The table points into the bytes of a Chunk local to the test body, already destroyed
        // here, so it has to be emptied before anything looks at it again.
        Background_Free();
        GameData_State().currentGeneration = false;
        g_GCEnabled = m_gcWasEnabled;
    }
    bool m_gcWasEnabled = false;
};

TEST_F(TilesetBuiltinsTest, InfoDescribesTheGridAndTheAnimatedTiles)
{
    // Each tile starts as its own frame three times, so tile t owns ids 3t to 3t + 2.
    std::vector<uint32_t> ids;
    for (uint32_t tile = 0; tile < 8; ++tile)
        for (uint32_t frame = 0; frame < 3; ++frame)
            ids.push_back(tile);
    ids[15] = 5, ids[16] = 6, ids[17] = 7;  // tile 5 cycles 5, 6, 7
    ids[6] = 2, ids[7] = 4, ids[8] = 0;     // tile 2 shows 2, 4 and stops at the 0
    ids[9] = 0, ids[10] = 9;                // tile 3 starts with 0: not animated
    // Slot 0 is left empty to exercise the calls without a background, which puts the tileset at
    // index 1.
    background_test::Chunk chunk({std::nullopt, background_test::Tileset("tiles", 16, 8, 4, 3, 8, 250000, ids)});
    ASSERT_TRUE(chunk.Load());

    EXPECT_EQ(TextOf(Call(F_Tileset_Get_Name, {1.0})), "tiles");
    EXPECT_EQ(TextOf(Call(F_Tileset_Get_Name, {0.0})), "<undefined>");
    EXPECT_TRUE(builtin_calls::IsUndefined(Call(F_Tileset_Get_Info, {0.0})));

    const RValue info = Call(F_Tileset_Get_Info, {1.0});
    ASSERT_EQ(info.Kind(), uint32_t(VALUE_OBJECT));
    WZObjectBase* object = info.pObj;
    EXPECT_EQ(object->FindMember("tile_width")->val, 16);
    EXPECT_EQ(object->FindMember("tile_columns")->val, 4);
    EXPECT_EQ(object->FindMember("frame_count")->val, 3);
    EXPECT_EQ(object->FindMember("frame_length_ms")->val, 250);
    // -1 is the value for a background whose pageEntry is null.
    EXPECT_EQ(object->FindMember("texture")->val, -1);
    WZObjectBase* frames = object->FindMember("frames")->pObj;
    EXPECT_EQ(RealsOf(frames->FindMember("5")), (std::vector<double>{5, 6, 7}));
    EXPECT_EQ(RealsOf(frames->FindMember("2")), (std::vector<double>{2, 4}));
    EXPECT_FALSE(frames->HasMember("3"));
    // Tile 1 has the row 1, 1, 1, which does not leave the tile itself, and AddFrames starts after
    // tile 0.
    EXPECT_FALSE(frames->HasMember("1"));
    EXPECT_FALSE(frames->HasMember("0"));
}

}  // namespace
