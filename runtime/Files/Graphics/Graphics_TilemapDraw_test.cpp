// Tilemaps on the null device: the batched path emits only the cells inside the clip, the per-tile path
// of a trimmed tileset emits every non-empty cell, and single tiles take the draw colour. Vertices are
// read back from the bytes the batch hands the device.

#include "Files/Graphics/Graphics_TilemapDraw.h"

#include <algorithm>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Background/Background_TestChunk_test.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_TileData.h"

using primitives::TexturedVertex;

namespace {

class TilemapDrawTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        const std::vector<uint32_t> pixels(64 * 64, 0xFFFFFFFFu);
        const int page = GR_Texture_Create_From_Data(64, 64, pixels.data(), 64 * 64 * 4);
        ASSERT_GE(page, 0);
        entry = {0, 0, 64, 64, 0, 0, 64, 64, 64, 64, static_cast<int16_t>(page)};
        tileset.pageEntry = &entry;
        tileset.tileWidth = tileset.tileHeight = 16;
        tileset.tileColumns = 4;
        tileset.tileCount = 16;
        Layer_Globals().tilemapMask = 0x7FFFFFFF;
    }
    void TearDown() override
    {
        Draw_ResetStateForTests();
        GR_Texture_Free_All();
        NullGraphicsTest::TearDown();
    }

    // A map of width x height cells, all holding the word.
    CLayerTilemapElement Map(int32_t width, int32_t height, uint32_t word)
    {
        cells.assign(size_t(width) * size_t(height), word);
        CLayerTilemapElement tilemap;
        tilemap.width = width;
        tilemap.height = height;
        tilemap.cells = cells.data();
        return tilemap;
    }

    TPAGEntry entry{};
    CBackground tileset;
    std::vector<uint32_t> cells;
};

TEST_F(TilemapDrawTest, OnlyCellsInsideTheClipAreEmitted)
{
    const CLayerTilemapElement tilemap = Map(40, 30, 1);
    const float clip[4] = {100, 50, 420, 290};
    Tilemap_Draw(clip, tilemap, tileset, 0, 0, 0);
    const std::vector<TexturedVertex> vertices = Drawn();
    ASSERT_EQ(vertices.size(), size_t(21 * 16 * 6));
    const auto [left, right]
        = std::minmax_element(vertices.begin(), vertices.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [top, bottom]
        = std::minmax_element(vertices.begin(), vertices.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    EXPECT_EQ(left->x, 6 * 16);
    EXPECT_EQ(right->x, 27 * 16);
    EXPECT_EQ(top->y, 3 * 16);
    EXPECT_EQ(bottom->y, 19 * 16);
}

TEST_F(TilemapDrawTest, EmptyCellsAndMaskedIndicesDrawNothing)
{
    const float clip[4] = {0, 0, 640, 480};
    CLayerTilemapElement tilemap = Map(4, 4, TILE_MIRROR | TILE_FLIP | TILE_ROTATE);
    cells[5] = 3;
    Tilemap_Draw(clip, tilemap, tileset, 0, 0, 0);
    EXPECT_EQ(Drawn().size(), 6u);
    tilemap.mask = 0x7FFFFFFF & ~3u;
    Tilemap_Draw(clip, tilemap, tileset, 0, 0, 0);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(TilemapDrawTest, AnimatedTilesFollowTheFrameTable)
{
    const uint32_t ids[] = {0, 0, 7, 0};
    tileset.frameCount = 2;
    tileset.tileCount = 2;
    tileset.tileIds = reinterpret_cast<const uint8_t*>(ids);
    const float clip[4] = {0, 0, 640, 480};
    CLayerTilemapElement tilemap = Map(1, 1, 1);
    Tilemap_Draw(clip, tilemap, tileset, 0, 0, 0);
    const std::vector<TexturedVertex> first = Drawn();
    ASSERT_EQ(first.size(), 6u);
    // Tile 7 is column 3 of row 1: a quarter of the page in from the right, a quarter down.
    EXPECT_FLOAT_EQ(first[0].u, 0.75f);
    EXPECT_FLOAT_EQ(first[0].v, 0.25f);
    tilemap.frame = 1.5f;
    Tilemap_Draw(clip, tilemap, tileset, 0, 0, 0);
    EXPECT_TRUE(Drawn().empty());
}

// A trimmed image is drawn tile by tile through the region draw, without culling.
TEST_F(TilemapDrawTest, TrimmedTilesetsDrawEveryCell)
{
    entry.targetX = 2;
    entry.boundingWidth = 66;
    const CLayerTilemapElement tilemap = Map(3, 2, 1);
    const float clip[4] = {0, 0, 16, 16};
    Tilemap_Draw(clip, tilemap, tileset, 0, 0, 0);
    EXPECT_EQ(Drawn().size(), size_t(6 * 6));
}

TEST_F(TilemapDrawTest, ASingleTileTakesTheDrawColour)
{
    GR_Draw_Set_Colour(0x0000FF);
    Tileset_DrawTile(tileset, 2, 0, 10, 20, 0);
    const std::vector<TexturedVertex> vertices = Drawn();
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(vertices[0].colour, Draw_State().colour);
    EXPECT_EQ(vertices[0].x, 10);
    EXPECT_EQ(vertices[5].y, 36);
    Tileset_DrawTile(tileset, TILE_MIRROR, 0, 10, 20, 0);
    EXPECT_TRUE(Drawn().empty());
}

// The room draw's entry places the map at its own position plus its layer's offsets, clipped to the view.
TEST_F(TilemapDrawTest, TheLayerWalksEntryDrawsTheElementOnItsLayer)
{
    background_test::Chunk chunk({background_test::Tileset("tiles", 16, 16, 4, 1, 16)});
    ASSERT_TRUE(chunk.Load());
    Background_Get(0)->pageEntry = &entry;
    CLayerTilemapElement tilemap = Map(2, 1, 1);
    tilemap.tileset = 0;
    tilemap.x = 10;
    CLayer layer;
    layer.x = 5;
    layer.y = 7;
    GR_D3D_SetViewArea(0, 0, 640, 480, 0);
    Layer_DrawTilemapElement(&layer, &tilemap, 0);
    const std::vector<TexturedVertex> vertices = Drawn();
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(vertices[0].x, 15);
    EXPECT_EQ(vertices[0].y, 7);
    Background_Free();
    GameData_State().currentGeneration = false;
}

}  // namespace
