// Tilemaps drawn on the OpenGL device (SDL's offscreen driver): each cell's tile lands transformed as
// its word's mirror, flip and rotate bits say; the expected pixels are computed here from the page.

#include <array>
#include <cstring>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Graphics/Graphics_TilemapDraw.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_TileData.h"

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba BLACK = {0, 0, 0, 255};
constexpr int TARGET = 32;
constexpr int TILE = 8;

// The page holds a 4 x 2 grid of 8 x 8 tiles; every pixel of it differs.
Rgba PagePixel(int x, int y)
{
    return {uint8_t(7 * x + 10), uint8_t(13 * y + 20), uint8_t(x / TILE * 40 + y / TILE * 100), 255};
}

// Pixel (x, y) of tile 5 (column 1, row 1).
Rgba TilePixel(int x, int y) { return PagePixel(TILE + x, TILE + y); }

class TilemapGlTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        std::vector<Rgba> page(32 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                page[size_t(y) * 32 + size_t(x)] = PagePixel(x, y);
        const int texture = GR_Texture_Create_From_Data(32, 16, page.data(), static_cast<int>(page.size() * 4));
        ASSERT_GE(texture, 0);
        entry = {0, 0, 32, 16, 0, 0, 32, 16, 32, 16, static_cast<int16_t>(texture)};
        tileset.pageEntry = &entry;
        tileset.tileWidth = tileset.tileHeight = TILE;
        tileset.tileColumns = 4;
        tileset.tileCount = 8;
        GR_Texture_Set_Filter(false);
        Layer_Globals().tilemapMask = 0x7FFFFFFF;

        target = PushRenderTarget(TARGET, TARGET);
    }

    void TearDown() override
    {
        Layer_Globals().tilemapMask = 0x7FFFFFFF;
        PopRenderTarget(target);
        GR_Texture_Free_All();
        GraphicsFixture::TearDown();
    }

    std::vector<Rgba> Draw(const std::vector<uint32_t>& cells)
    {
        CLayerTilemapElement tilemap;
        tilemap.tileset = -1;
        tilemap.width = 4;
        tilemap.height = 2;
        tilemap.cells = cells.data();
        const float clip[4] = {0, 0, TARGET, TARGET};
        DrawWith(clip, tilemap);
        return Graphics_ReadTarget(target, TARGET, TARGET);
    }

    // The map reaches its tileset through the table; this one is the test's own.
    void DrawWith(const float clip[4], const CLayerTilemapElement& tilemap)
    {
        Tilemap_Draw(clip, tilemap, tileset, 0, 0, 0);
    }

    // The expected pixel of cell (column, row) at local (x, y) for the word.
    static Rgba Expected(uint32_t word, int x, int y)
    {
        if ((word & TILE_INDEX_MASK) == 0)
            return BLACK;
        if ((word & TILE_ROTATE) != 0)
            return TilePixel(y, TILE - 1 - x);
        return TilePixel((word & TILE_MIRROR) != 0 ? TILE - 1 - x : x, (word & TILE_FLIP) != 0 ? TILE - 1 - y : y);
    }

    void ExpectCells(const std::vector<Rgba>& pixels, const std::vector<uint32_t>& words)
    {
        for (int y = 0; y < TARGET; ++y)
            for (int x = 0; x < TARGET; ++x) {
                const int column = x / TILE, row = y / TILE;
                const Rgba expected = row < 2 ? Expected(words[size_t(row * 4 + column)], x % TILE, y % TILE) : BLACK;
                ASSERT_EQ(pixels[size_t(y * TARGET + x)], expected) << x << "," << y;
            }
    }

    TPAGEntry entry{};
    CBackground tileset;
    TextureObject* target = nullptr;
};

TEST_F(TilemapGlTest, CellsDrawTheirTileMirroredFlippedAndRotated)
{
    ASSERT_TRUE(s_offscreen);
    const std::vector<uint32_t> cells = {5, 5 | TILE_MIRROR, 5 | TILE_FLIP, 5 | TILE_ROTATE,
        TILE_MIRROR | TILE_FLIP | TILE_ROTATE, 5 | TILE_MIRROR | TILE_FLIP, 0, 5 | 0x80000000u};
    ExpectCells(Draw(cells), {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], 5});
}

TEST_F(TilemapGlTest, AGlobalMaskWithoutTheMirrorBitIgnoresEveryMirror)
{
    ASSERT_TRUE(s_offscreen);
    Layer_Globals().tilemapMask = 0x7FFFFFFF & ~TILE_MIRROR;
    const std::vector<uint32_t> cells = {5 | TILE_MIRROR, 5 | TILE_MIRROR | TILE_FLIP, 5, 0, 0, 0, 0, 0};
    ExpectCells(Draw(cells), {5, 5 | TILE_FLIP, 5, 0, 0, 0, 0, 0});
}

}  // namespace
