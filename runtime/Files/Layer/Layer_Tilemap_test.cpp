// The tile word, tilemap and cell built-ins on maps of the current room, over a tileset of 8 x 8
// tiles (tileset 0, 8 tiles) loaded from a written "BGND" chunk.

#include "Files/Layer/Layer_Tilemap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Background/Background_TestChunk_test.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_TileData.h"
#include "Files/Room/Room.h"

namespace {

using builtin_calls::Call;
using builtin_calls::IsBool;
using builtin_calls::RealOf;
using builtin_calls::Text;

// The built-ins are called as a script would call them, and their results, stored cells, console
// lines and raised errors are compared with worked values. Tile word functions need no room and
// run from a plain table. The map tests share a fixture that sets up a room with one layer and one
// tileset, and resets the global layer state before and after each test. Its helpers Map and Cells
// look at the element directly, so a test can check what was stored as well as what a built-in
// reports.
TEST(TileWords, BuiltinsTakeWordsApartAndBuildThem)
{
    struct Row {
        const char* what;
        BuiltinFunction function;
        std::vector<RValue> args;
        double expected;
    };
    // Mirroring word 0 gives the bare mirror bit, 0x10000000, which the first row then combines
    // with an index.
    const double mirrored = RealOf(Call(F_Tile_Set_Mirror, {0.0, 1.0}));
    // An input of -1 has all bits set, so its index is the low 19 bits, 2^19 - 1 = 524287, and
    // emptying it leaves 0xFFF80000, which is -524288 as a signed number. Rotating 0x80000000 adds
    // 0x40000000; the sum 0xC0000000 comes back as -1073741824. The two flip rows pin the
    // threshold: 0.5 still counts as false.
    const Row rows[] = {
        {"index 5 mirrored", F_Tile_Set_Index, {mirrored, 5.0}, double(0x10000005)},
        {"index of -1", F_Tile_Get_Index, {-1.0}, 524287},
        {"index of 4294967295", F_Tile_Get_Index, {4294967295.0}, 524287},
        {"emptied -1", F_Tile_Set_Empty, {-1.0}, -524288},
        {"flip at 0.5 clears", F_Tile_Set_Flip, {double(0x20000001), 0.5}, 1},
        {"flip at 0.51 sets", F_Tile_Set_Flip, {1.0, 0.51}, double(0x20000001)},
        {"index past bit 18 keeps bit 19", F_Tile_Set_Index, {0.0, double(0x80000)}, double(0x80000)},
        {"rotate set on bit 31 comes back negative", F_Tile_Set_Rotate, {double(0x80000000u), 1.0}, -1073741824},
        {"mirror read", F_Tile_Get_Mirror, {double(0x10000000)}, 1},
        {"flip read", F_Tile_Get_Flip, {double(0x10000000)}, 0},
        {"rotate read", F_Tile_Get_Rotate, {double(0x40000000)}, 1},
        {"empty with flags", F_Tile_Get_Empty, {double(0x70000000)}, 1},
        {"not empty", F_Tile_Get_Empty, {3.0}, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RealOf(Call(row.function, row.args)), row.expected) << row.what;
    // The mirror bit lies outside the index bits, so a mirrored empty word still has index 0.
    EXPECT_EQ(RealOf(Call(F_Tile_Get_Index, {mirrored})), 0.0);
}

class TilemapTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The pools must be ready before the first map, since creation takes its element from
        // them.
        Layer_InitPools();
        // The global mask outlives a test. One left at 0 would let later index checks pass for
        // words they should refuse.
        Layer_Globals() = LayerGlobals{};
        // A fatal failure here makes the framework skip the test body, so no test runs without its
        // tileset.
        ASSERT_TRUE(m_tileset.Load());
        m_layer = Layer_Create(&m_room->layers, 100, "Tiles");
    }
    void TearDown() override
    {
        // Runs before the base class takes the world down, because it still needs the room.
        Layer_ClearRoom(&m_room->layers);
        Layer_Globals() = LayerGlobals{};
        Background_Free();
        GameData_State().currentGeneration = false;
        WorldTest::TearDown();
    }
    // Places the map at 0, 0 and gives its id, or -1 when creation is refused. The name is spelled
    // "tiles" while the layer is "Tiles", so each call also relies on a lookup that ignores case.
    double Create(double width, double height, double tileset = 0)
    {
        return RealOf(Call(F_Layer_Tilemap_Create, {Text("tiles"), 0.0, 0.0, tileset, width, height}));
    }
    CLayerTilemapElement* Map(double id)
    {
        return Layer_ElementOfKind<CLayerTilemapElement>(&m_room->layers, int32_t(id), LAYER_ELEMENT_TILEMAP);
    }
    // Copies the words row by row, so the list stays valid after a later resize. The id must
    // belong to an existing map, as the pointer is not tested.
    std::vector<uint32_t> Cells(double id)
    {
        const CLayerTilemapElement* map = Map(id);
        return {map->cells, map->cells + size_t(map->width) * size_t(map->height)};
    }

    background_test::Chunk m_tileset{{background_test::Tileset("tiles")}};
    CLayer* m_layer = nullptr;
    ConsoleRecorder m_consoles;
};

TEST_F(TilemapTest, CreateFindAndDestroy)
{
    const double id = Create(4, 3);
    // Stops the test on failure, since everything after it depends on a valid id.
    ASSERT_GE(id, 0);
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Width, {id})), 4);
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Height, {id})), 3);
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Tile_Width, {id})), 8);
    EXPECT_EQ(RealOf(Call(F_Layer_Tilemap_Exists, {Text("TILES"), id})), 1);
    // The room is the current one, so creation marks the map as built at once.
    EXPECT_TRUE(Map(id)->built);
    // A map a script made carries no name: only a game-data tilemap layer's map is found by its layer.
    EXPECT_EQ(RealOf(Call(F_Layer_Tilemap_Get_Id, {Text("tiles")})), -1);
    // Setting the name by hand imitates a map from game data. The literal lives for the whole
    // program, so the pointer stays valid.
    Map(id)->name = "TILES";
    EXPECT_EQ(RealOf(Call(F_Layer_Tilemap_Get_Id, {Text("tiles")})), id);
    Call(F_Tilemap_X, {id, 12.5});
    // 12.5 is exact in single precision, so storing it in a float loses nothing and equality
    // holds.
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_X, {id})), 12.5);
    Call(F_Layer_Tilemap_Destroy, {id});
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Width, {id})), -1);
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Frame, {id})), -1);
    // One line, though two getters missed the map: the width getter stays silent and the frame
    // getter reports.
    EXPECT_EQ(ConsoleRecorder::Joined(m_consoles.Debug()), "tilemap_get_frame() - couldn't find specified tilemap\n");
}

TEST_F(TilemapTest, MissingLayerAndTilesetAreRuntimeErrors)
{
    EXPECT_EQ(RealOf(Call(F_Layer_Tilemap_Create, {Text("nowhere"), 0.0, 0.0, 0.0, 2.0, 2.0})), -1);
    // Creation accepts tileset 9 although only tileset 0 exists; the error comes when the tile
    // height is asked for.
    const double id = Create(2, 2, 9);
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Tile_Height, {id})), -1);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"layer_tilemap_create() - could not find specified layer in current room\n",
            "tilemap_get_tile_height() - could not find tileset for this map"}));
}

TEST_F(TilemapTest, ResizingKeepsTheOverlappingCells)
{
    const double id = Create(4, 3);
    // Taking the cell modulo 8 keeps each index below the tile count. The rows become 0 1 2 3,
    // then 4 5 6 7, then 0 1 2 3.
    for (int cell = 0; cell < 12; ++cell)
        Call(F_Tilemap_Set, {id, double(cell % 8), double(cell % 4), double(cell / 4)});
    Call(F_Tilemap_Set_Width, {id, 2.0});
    Call(F_Tilemap_Set_Height, {id, 5.0});
    // Width 2 keeps the first two words of each row, 0 1, 4 5 and 0 1; height 5 then adds two rows
    // of zeros. Had the words merely been cut off in storage order, the second row would read 2 3.
    EXPECT_EQ(Cells(id), (std::vector<uint32_t>{0, 1, 4, 5, 0, 1, 0, 0, 0, 0}));
    Call(F_Tilemap_Set_Width, {id, 0.0});
    Call(F_Tilemap_Set_Height, {id, 0.0});
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Width, {id})), 1);
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Height, {id})), 1);
    EXPECT_EQ(Cells(id), (std::vector<uint32_t>{0}));

    const double empty = Create(0, 0);
    EXPECT_EQ(Map(empty)->cells, nullptr);
    // The height was 0 and is raised to 1 along with the new width, so the map ends up 3 x 1.
    Call(F_Tilemap_Set_Width, {empty, 3.0});
    EXPECT_EQ(Cells(empty), (std::vector<uint32_t>{0, 0, 0}));
}

// Sizes whose cell count would not fit are refused; the map keeps its cells.
TEST_F(TilemapTest, OversizedMapsAreRefused)
{
    // The product is 2^32, which would wrap to 0 in 32-bit arithmetic and look like an empty map.
    EXPECT_EQ(Create(65536, 65536), -1);
    EXPECT_EQ(Create(-1, 4), -1);
    const double id = Create(2, 2);
    Call(F_Tilemap_Set, {id, 3.0, 1.0, 1.0});
    Call(F_Tilemap_Set_Width, {id, 2147483647.0});
    Call(F_Tilemap_Set_Height, {id, 100000000.0});
    EXPECT_EQ(Cells(id), (std::vector<uint32_t>{0, 0, 0, 3}));
    // Two refused creations and two refused resizes each raise one error.
    EXPECT_EQ(Reports().size(), 4u);
    // These two lines pin the limit: 8192 x 8192 is 67108864 cells and fits, one more row does
    // not.
    EXPECT_TRUE(Tilemap_SizeFits(8192, 8192));
    EXPECT_FALSE(Tilemap_SizeFits(8192, 8193));
}

TEST_F(TilemapTest, CellsReadAndWrite)
{
    const double id = Create(4, 3);
    // The high bits are flags above the index; the index itself is 3, below the 8 tiles, so the
    // word is accepted and stored whole.
    EXPECT_TRUE(IsBool(Call(F_Tilemap_Set, {id, double(0x90000003u), 3.0, 2.0}), true));
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get, {id, 3.0, 2.0})), double(0x90000003u));
    // Each pair lies one step past a different edge of the 4 x 3 map.
    for (const auto& [column, row] : std::vector<std::pair<double, double>>{{4, 0}, {-1, 0}, {0, 3}, {0, -1}})
        EXPECT_EQ(RealOf(Call(F_Tilemap_Get, {id, column, row})), -1) << column << "," << row;
    EXPECT_TRUE(IsBool(Call(F_Tilemap_Set, {id, 8.0, 0.0, 0.0}), false));
    EXPECT_TRUE(IsBool(Call(F_Tilemap_Set, {id, 1.0, 4.0, 0.0}), false));
    // Only the write of index 8 prints a line; the write to column 4 is refused silently.
    EXPECT_EQ(ConsoleRecorder::Joined(m_consoles.Debug()), "tilemap_set() - tile index outside tile set size\n");
    // The global mask removes the index before the check; the word is stored unmasked.
    Call(F_Tilemap_Set_Global_Mask, {0.0});
    EXPECT_TRUE(IsBool(Call(F_Tilemap_Set, {id, 4000.0, 0.0, 0.0}), true));
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get, {id, 0.0, 0.0})), 4000);
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Global_Mask, {1.0, 2.0})), 0);
    Call(F_Tilemap_Clear, {id, 0.0});
    EXPECT_EQ(Cells(id), std::vector<uint32_t>(12, 0));
    // The largest 32-bit value must survive the round trip, which shows that the mask is read and
    // returned unsigned.
    Call(F_Tilemap_Set_Mask, {id, 4294967295.0});
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Mask, {id})), 4294967295.0);
}

TEST_F(TilemapTest, PixelsFindTheirCells)
{
    const double id = Create(40, 30);
    Call(F_Tilemap_X, {id, 100.0});
    m_layer->x = 20;
    // Marks the last cell, so the pixel nearest the far corner can be told from the zero cells
    // around it.
    Call(F_Tilemap_Set, {id, 7.0, 39.0, 29.0});
    struct Pixel {
        double x, y;
        double column, row, word;
    };
    // The map spans 120 <= x < 440 and 0 <= y < 240.
    const Pixel pixels[] = {
        {120, 0, 0, 0, 0},
        {439.99, 239.99, 39, 29, 7},
        {440, 100, -1, -1, -1},
        {200, 240, -1, -1, -1},
        {119.9, 10, -1, -1, -1},
        {300, -0.1, -1, -1, -1},
    };
    for (const Pixel& pixel : pixels) {
        EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Cell_X_At_Pixel, {id, pixel.x, pixel.y})), pixel.column) << pixel.x;
        EXPECT_EQ(RealOf(Call(F_Tilemap_Get_Cell_Y_At_Pixel, {id, pixel.x, pixel.y})), pixel.row) << pixel.y;
        EXPECT_EQ(RealOf(Call(F_Tilemap_Get_At_Pixel, {id, pixel.x, pixel.y})), pixel.word) << pixel.x;
    }
    // Pixel 121, 9 is 1 and 9 pixels into the map, which is column 0, row 1.
    EXPECT_TRUE(IsBool(Call(F_Tilemap_Set_At_Pixel, {id, 2.0, 121.0, 9.0}), true));
    EXPECT_EQ(RealOf(Call(F_Tilemap_Get, {id, 0.0, 1.0})), 2);
    EXPECT_TRUE(IsBool(Call(F_Tilemap_Set_At_Pixel, {id, 2.0, 440.0, 9.0}), false));

    // With no tileset behind index 5, the write by column and row skips the index check and
    // succeeds, while the write by pixel cannot work out a cell and raises an error.
    Call(F_Tilemap_Tileset, {id, 5.0});
    EXPECT_TRUE(IsBool(Call(F_Tilemap_Set, {id, 4000.0, 1.0, 1.0}), true));
    EXPECT_TRUE(IsBool(Call(F_Tilemap_Set_At_Pixel, {id, 2.0, 121.0, 9.0}), false));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"tilemap_set_at_pixel() - could not find tileset for this map\n"}));
}

TEST_F(TilemapTest, WrongCountsAreRuntimeErrors)
{
    Call(F_Tilemap_Set, {1.0});
    Call(F_Tile_Get_Index, {});
    Call(F_Layer_Tilemap_Create, {1.0});
    // The endings differ on purpose in the expected text: only tilemap_set passes a line break to
    // the count check.
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"tilemap_set() - wrong number of arguments\n",
            "tilemap_tile_get_index() - wrong number of arguments",
            "layer_tilemap_create() - wrong number of arguments"}));
}

}  // namespace
