/*
 * Exercises the path table by loading packed chunks, by calling the table functions directly and
 * by calling the script builtins. Chunk tests go from path definitions through Pack, which finds
 * the chunk body in the written image, to Load, which hands that body to the registered loader;
 * the damage cases change the bytes between those two steps. The table is global, so the fixture
 * empties it around each test and expected indices count from 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameData_TestBytes.h"
#include "Files/Path/Path_Builtins.h"
#include "Files/Path/Path_Main.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "PathChunk.h"

namespace {

using builtin_calls::Call;
using builtin_calls::RealOf;
using builtin_calls::TextOf;

class PathTableTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        Path_FreeAll();
    }
    void TearDown() override
    {
        Path_FreeAll();
        // Load registers the PATH reader in global state, so it is taken out again here.
        GameData_ClearChunkLoaders();
        ErrorRecorder::TearDown();
    }

    // The packer's chunk of these paths, and where its body starts.
    struct Packed {
        std::vector<uint8_t> bytes;
        size_t body = 0;
        uint32_t length = 0;
    };
    static Packed Pack(const std::vector<std::optional<gamedata::PathDefinition>>& paths)
    {
        gamedata::GameDataWriter writer;
        gamedata::AddPathChunk(writer, paths);
        auto image = writer.Write();
        EXPECT_TRUE(image);
        Packed packed{image->bytes};
        packed.body = gamedata_test::ChunkBody(packed.bytes, "PATH");
        // The chunk's length is the word just before its body; Load takes the header to begin 8
        // bytes before the body.
        std::memcpy(&packed.length, &packed.bytes[packed.body - 4], 4);
        return packed;
    }
    static bool Load(Packed& packed)
    {
        EXPECT_TRUE(Path_RegisterChunkLoader());
        const GameDataChunkLoader load = GameData_RegisteredLoader(GameData_ChunkId("PATH"));
        const GameDataView view(packed.bytes.data(), packed.bytes.size());
        return load(view,
            GameDataChunk{GameData_ChunkId("PATH"), uint32_t(packed.body - 8), uint32_t(packed.body), packed.length});
    }
    // The first record's offset, and its point count's place.
    static uint32_t FirstRecord(const Packed& packed) { return gamedata_test::ReadWord(packed.bytes, packed.body + 4); }
};

// An open smooth path that turns a corner, so its curve needs more internal points than the three
// given. The damage cases rely on it having at least two points.
const gamedata::PathDefinition WALK{"pth_walk", 1, false, 2, {{0, 0, 100}, {100, 0, 50}, {100, 100, 100}}};

TEST_F(PathTableTest, ThePackersPathsReadIntoTheTable)
{
    // The missing middle path loads as an empty slot: two paths are counted, yet the table is
    // three slots long, so Path_Add below answers 3.
    Packed packed = Pack({WALK, std::nullopt, gamedata::PathDefinition{"pth_empty", 0, true, 12, {}}});
    ASSERT_TRUE(Load(packed));
    EXPECT_EQ(Path_Count(), 2);
    EXPECT_STREQ(Path_GetName(0), "pth_walk");
    EXPECT_FALSE(Path_Exists(1));
    EXPECT_STREQ(Path_GetName(1), "<undefined>");
    EXPECT_EQ(Path_Find("pth_empty"), 2);
    EXPECT_EQ(Path_Find("pth_none"), -1);
    const CPath& walk = *Path_Get(0);
    EXPECT_EQ(walk.GetKind(), PATH_SMOOTH);
    EXPECT_FALSE(walk.GetClosed());
    EXPECT_EQ(walk.GetNumberOfPoints(), 3);
    EXPECT_EQ(walk.GetPoint(1).speed, 50.0f);
    EXPECT_GT(walk.InternalPoints().size(), 3u);
    // The precision is kept as stored.
    EXPECT_EQ(Path_Get(2)->GetPrecision(), 12);
    EXPECT_EQ(Path_Get(2)->GetLength(), 0.0f);
    // New paths go after the loaded ones.
    EXPECT_EQ(Path_Add(), 3);
}

TEST_F(PathTableTest, ABadChunkIsRefusedWithoutReadingPastTheFile)
{
    struct Case {
        const char* name;
        // Gets the offset of the first record, where the point count is at 16 and the points start
        // at 20, 12 bytes apiece. Cases that damage the chunk's own table ignore it.
        void (*damage)(Packed&, uint32_t record);
    };
    // The large counts also test the width of the arithmetic: 0x40000000 offsets of 4 bytes make
    // 2^32 bytes, which is 0 in 32 bits, and 0xFFFFFFFF points of 12 bytes would wrap as well.
    const Case cases[] = {
        {"a point count past the file",
            [](Packed& p, uint32_t record) { gamedata_test::WriteWord(p.bytes, record + 16, 0x7FFFFFFF); }},
        {"a point count that overflows 32 bits",
            [](Packed& p, uint32_t record) { gamedata_test::WriteWord(p.bytes, record + 16, 0xFFFFFFFF); }},
        {"a path count past the chunk",
            [](Packed& p, uint32_t) { gamedata_test::WriteWord(p.bytes, p.body, 0x40000000); }},
        {"a record offset past the file",
            [](Packed& p, uint32_t) { gamedata_test::WriteWord(p.bytes, p.body + 4, 0x7FFFFFF0); }},
        {"a NaN coordinate",
            [](Packed& p, uint32_t record) {
                const float nan = std::numeric_limits<float>::quiet_NaN();
                // Byte 12 of the points is the x of the second one.
                std::memcpy(&p.bytes[record + 20 + 12], &nan, 4);
            }},
        {"an infinite speed",
            [](Packed& p, uint32_t record) {
                const float infinity = std::numeric_limits<float>::infinity();
                std::memcpy(&p.bytes[record + 20 + 8], &infinity, 4);
            }},
        {"points too far apart to measure",
            [](Packed& p, uint32_t record) {
                // Both values fit in a float, but their difference of 6e38 does not: each point
                // passes its own check, and the infinite length is what refuses the path.
                const float huge = 3e38f, far = -3e38f;
                std::memcpy(&p.bytes[record + 20], &huge, 4);
                std::memcpy(&p.bytes[record + 20 + 12], &far, 4);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Packed packed = Pack({WALK});
        c.damage(packed, FirstRecord(packed));
        GameData_State().failure.clear();
        EXPECT_FALSE(Load(packed));
    }
}

TEST_F(PathTableTest, TableOperationsCheckTheirIndices)
{
    EXPECT_EQ(Path_Add(), 0);
    EXPECT_EQ(Path_Add(), 1);
    EXPECT_STREQ(Path_GetName(1), "__newpath1");
    Path_Get(0)->AddPoint(5, 5, 100);
    EXPECT_TRUE(Path_Delete(0));
    EXPECT_FALSE(Path_Delete(0));
    EXPECT_STREQ(Path_GetName(0), "<undefined>");
    EXPECT_EQ(Path_Add(), 2);
    EXPECT_EQ(Path_Duplicate(0), -1);
    Path_Get(1)->AddPoint(1, 2, 3);
    EXPECT_EQ(Path_Duplicate(1), 3);
    EXPECT_EQ(Path_Get(3)->GetPoint(0).y, 2.0f);
    // An empty slot inside the table takes the copy; one past it does not.
    EXPECT_TRUE(Path_Assign(0, 1));
    EXPECT_EQ(Path_Get(0)->GetNumberOfPoints(), 1);
    EXPECT_FALSE(Path_Assign(40, 1));
    EXPECT_FALSE(Path_Assign(2, 40));
    // The refusals so far are quiet; only assigning a path to itself reports.
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(Path_Assign(1, 1));
    EXPECT_EQ(Reports(), std::vector<std::string>{"ERROR: Can not assign a path to itself!"});
    EXPECT_EQ(Path_Get(1)->GetNumberOfPoints(), 1);
}

TEST_F(PathTableTest, BuiltinsAnswerTheirFallbacksAndReportAsTheySay)
{
    const RValue p = Call(F_Path_Add);
    Call(F_Path_Add_Point, {p, RValue(0.0), RValue(0.0), RValue(100.0)});
    Call(F_Path_Add_Point, {p, RValue(100.0), RValue(0.0), RValue(100.0)});
    // A new path is closed, so the way back counts: 100 out and 100 home.
    EXPECT_EQ(RealOf(Call(F_Path_Get_Length, {p})), 200.0);
    // Position 0.75 of 200 is 150 along, which is 50 into the way back, hence x 50.
    EXPECT_EQ(RealOf(Call(F_Path_Get_X, {p, RValue(0.75)})), 50.0);
    Call(F_Path_Set_Closed, {p, RValue(0.0)});
    // Once open, the path is 100 long, so 0.75 of it is x 75.
    EXPECT_EQ(RealOf(Call(F_Path_Get_X, {p, RValue(0.75)})), 75.0);
    Call(F_Path_Set_Precision, {p, RValue(12.0)});
    // The builtin brings 12 down to 8, unlike the loader, which keeps a stored 12.
    EXPECT_EQ(RealOf(Call(F_Path_Get_Precision, {p})), 8.0);
    Call(F_Path_Set_Kind, {p, RValue(5.0)});
    EXPECT_EQ(RealOf(Call(F_Path_Get_Kind, {p})), 0.0);
    // A point index out of range on an existing path answers 1, while a missing path answers -1 in
    // the table below.
    EXPECT_EQ(RealOf(Call(F_Path_Get_Point_Speed, {p, RValue(99.0)})), 1.0);
    EXPECT_EQ(RealOf(Call(F_Path_Get_Number, {p})), 2.0);
    EXPECT_EQ(TextOf(Call(F_Path_Get_Name, {p})), "__newpath0");

    const RValue missing(7.0);
    struct Reader {
        BuiltinFunction function;
        // Nonzero when the builtin takes a second argument, a point index or a position; 0.5 is
        // passed for it.
        int extra;
        double fallback;
    };
    const Reader readers[] = {{F_Path_Exists, 0, 0}, {F_Path_Get_Length, 0, -1}, {F_Path_Get_Kind, 0, -1},
        {F_Path_Get_Closed, 0, 0}, {F_Path_Get_Precision, 0, -1}, {F_Path_Get_Number, 0, -1},
        {F_Path_Get_Point_X, 1, -1}, {F_Path_Get_Point_Y, 1, -1}, {F_Path_Get_Point_Speed, 1, -1},
        {F_Path_Get_X, 1, -1}, {F_Path_Get_Y, 1, -1}, {F_Path_Get_Speed, 1, -1}};
    for (const Reader& reader : readers) {
        std::vector<RValue> args{missing};
        if (reader.extra != 0)
            args.emplace_back(0.5);
        EXPECT_EQ(RealOf(Call(reader.function, args)), reader.fallback);
    }
    EXPECT_EQ(TextOf(Call(F_Path_Get_Name, {missing})), "<undefined>");
    // Changes of a missing path are quiet.
    Call(F_Path_Add_Point, {missing, RValue(1.0), RValue(1.0), RValue(100.0)});
    Call(F_Path_Rotate, {missing, RValue(90.0)});
    EXPECT_TRUE(Reports().empty());

    // The builtin answers 0 for a missing path, where Path_Duplicate answers -1.
    EXPECT_EQ(RealOf(Call(F_Path_Duplicate, {missing})), 0.0);
    Call(F_Path_Append, {p, missing});
    Call(F_Path_Append, {missing, p});
    EXPECT_EQ(RealOf(Call(F_Path_Delete, {missing})), 0.0);
    Call(F_Path_Assign, {p, p});
    // The reports come in call order. Assigning a path to itself gives two: the first from
    // Path_Assign, the second from the builtin after the false result.
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Trying to duplicate non-existing path.", "Appending a non-existing path.",
            "Appending to non-existing path.", "Trying to delete non-existing path.",
            "ERROR: Can not assign a path to itself!", "Error assigning a path."}));
    EXPECT_EQ(RealOf(Call(F_Path_Get_Number, {p})), 2.0);
    EXPECT_EQ(RealOf(Call(F_Path_Delete, {p})), 1.0);
}

}  // namespace
