/*
 * Draws the cells of a tilemap, or one tile alone, from a tileset's image on a texture page.
 * Layer_DrawTilemapElement leads through Layer_DrawTilemap to Tilemap_Draw, where SourceOf
 * measures the tileset once and decides the path. An untrimmed image goes to DrawBatched, which
 * writes vertices for the cells inside the clip; a trimmed one goes to DrawPerTile, which sends
 * every filled cell through the region draw and uses neither clip nor depth. Tileset_DrawTile
 * makes the same choice for its one tile. In both paths the cell word is masked first, then its
 * index is animated, and tile 0 draws nothing.
 */
#include "Files/Graphics/Graphics_TilemapDraw.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Files/Background/Background_Main.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PageEntryQuads.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_TileData.h"

namespace {

using primitives::TexturedVertex;

// Six vertices make one tile, and the division rounds down, so one reservation never exceeds the
// batch limit.
constexpr int QUADS_PER_RESERVE = BATCH_VERTEX_LIMIT / 6;
// Together with the offsets in DrawTilePart this gives the same turn that PutTile makes by
// rearranging texture coordinates.
constexpr float QUARTER_TURN = -3.1415927f / 2.0f;

// Where a tileset's tiles lie on its page. batched: the image is untrimmed, so tiles are quads.
struct TileSource {
    bool usable = false;
    bool batched = false;
    // Belongs to the texture table and is only used during the draw, never freed here.
    TextureEntry* page = nullptr;
    float scaleX = 1, scaleY = 1;
    // In texture coordinates, not pixels: the size of a tile, the border on each of its sides, and
    // the start of tile 0.
    float tileU = 0, tileV = 0, borderU = 0, borderV = 0, originU = 0, originV = 0;
};

TileSource SourceOf(const CBackground& tileset)
{
    TileSource source;
    const TPAGEntry* entry = tileset.pageEntry;
    // These are divisors later on: the columns split a tile number into column and row, the tile
    // size finds the visible cells, and the bounding size gives the scale.
    if (entry == nullptr || tileset.tileColumns <= 0 || tileset.tileWidth <= 0 || tileset.tileHeight <= 0
        || entry->boundingWidth <= 0 || entry->boundingHeight <= 0)
        return source;
    // Must come before the measurements below, which use the page's texel size.
    source.page = GR_Texture_Acquire(entry->texture, false, false, false, true);
    if (source.page == nullptr || source.page->object == nullptr)
        return source;
    source.usable = true;
    // Untrimmed means the stored part covers the whole bounding box. Otherwise some tiles may lie
    // partly in the trimmed margin, where the page holds other pixels, so a plain quad would show
    // the wrong area.
    source.batched = entry->targetX == 0 && entry->targetY == 0 && entry->targetWidth == entry->boundingWidth
        && entry->targetHeight == entry->boundingHeight;
    // How much the image was scaled on its page: 1024 pixels stored in 512 give 0.5.
    source.scaleX = static_cast<float>(entry->width) / static_cast<float>(entry->boundingWidth);
    source.scaleY = static_cast<float>(entry->height) / static_cast<float>(entry->boundingHeight);
    source.tileU = static_cast<float>(tileset.tileWidth) * source.page->texelWidth * source.scaleX;
    source.tileV = static_cast<float>(tileset.tileHeight) * source.page->texelHeight * source.scaleY;
    source.borderU = static_cast<float>(tileset.tileSeparatorX) * source.page->texelWidth * source.scaleX;
    source.borderV = static_cast<float>(tileset.tileSeparatorY) * source.page->texelHeight * source.scaleY;
    // Includes the first border, so tile 0 starts inside it and not at the image's edge.
    source.originU = static_cast<float>(entry->x) * source.page->texelWidth + source.borderU;
    source.originV = static_cast<float>(entry->y) * source.page->texelHeight + source.borderV;
    return source;
}

// Two triangles (top-left, top-right, bottom-left) and (bottom-left, top-right, bottom-right) of the
// tile, its corners' coordinates turned by the word's mirror, flip and rotate bits.
void PutTile(TexturedVertex* out, const CBackground& tileset, const TileSource& source, uint32_t tile, uint32_t word,
    const float box[4], float depth, uint32_t colour)
{
    const auto columns = static_cast<uint32_t>(tileset.tileColumns);
    // Each tile has a border on both sides, hence two per step. At scale 1, tiles 32 wide with a
    // separator of 2 step by 36 pixels, so column 0 starts at 2 and column 1 at 38. With 8
    // columns, tile 9 is column 1, row 1.
    float left = static_cast<float>(tile % columns) * (source.tileU + 2 * source.borderU) + source.originU;
    float top = static_cast<float>(tile / columns) * (source.tileV + 2 * source.borderV) + source.originV;
    float right = left + source.tileU, bottom = top + source.tileV;
    // Mirror and flip swap edges before the rotation rearranges corners; turning first would give
    // a different picture when only one of them is set.
    if ((word & TILE_MIRROR) != 0)
        std::swap(left, right);
    if ((word & TILE_FLIP) != 0)
        std::swap(top, bottom);
    // Texture coordinates of the corners top-left, top-right, bottom-left, bottom-right.
    float uv[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    // The top-left corner now shows the image's bottom-left and the top-right its top-left: a
    // clockwise quarter turn.
    if ((word & TILE_ROTATE) != 0) {
        const float turned[4][2] = {{left, bottom}, {left, top}, {right, bottom}, {right, top}};
        std::copy(&turned[0][0], &turned[0][0] + 8, &uv[0][0]);
    }
    // The box is left, top, right, bottom. These corners are listed in the same order as uv, so
    // one index serves both.
    const float corners[4][2] = {{box[0], box[1]}, {box[2], box[1]}, {box[0], box[3]}, {box[2], box[3]}};
    constexpr int ORDER[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i) {
        const int corner = ORDER[i];
        out[i] = {uv[corner][0], uv[corner][1], colour, corners[corner][0], corners[corner][1], depth};
    }
}

// One tile through the region draw: the path of trimmed images.
void DrawTilePart(const CBackground& tileset, const TileSource& source, uint32_t tile, uint32_t word, float x, float y,
    uint32_t colour, float alpha)
{
    const auto columns = static_cast<uint32_t>(tileset.tileColumns);
    const float tileWidth = static_cast<float>(tileset.tileWidth), tileHeight = static_cast<float>(tileset.tileHeight);
    const float borderX = static_cast<float>(tileset.tileSeparatorX),
                borderY = static_cast<float>(tileset.tileSeparatorY);
    // The same layout as in PutTile, but in scaled pixels from the image's own corner, so the
    // entry's place on the page isn't added.
    const float left = static_cast<float>(tile % columns) * (2 * borderX * source.scaleX + tileWidth * source.scaleX)
        + borderX * source.scaleX;
    const float top = static_cast<float>(tile / columns) * (2 * borderY * source.scaleY + tileHeight * source.scaleY)
        + borderY * source.scaleY;
    const bool mirror = (word & TILE_MIRROR) != 0, flip = (word & TILE_FLIP) != 0, rotate = (word & TILE_ROTATE) != 0;
    // A negative scale draws backwards from the origin, so the origin moves to the far edge: a
    // mirrored tile 32 wide at x 100 starts at 132 and runs back to 100.
    float offsetX = mirror ? tileWidth : 0, offsetY = flip ? tileHeight : 0;
    // After the turn the image's height runs along x and its width along y, so flip now decides
    // the x offset and mirror the y offset. An unflipped tile 32 high starts 32 to the right.
    if (rotate) {
        offsetX = flip ? 0 : tileHeight;
        offsetY = mirror ? tileWidth : 0;
    }
    // The top byte is dropped because alpha is passed on its own.
    const auto corner = static_cast<int>(colour & 0xFFFFFFu);
    // Dividing by the source scale undoes the shrinking of the region: a tile of 32 stored at 0.5
    // is a region of 16, drawn at scale 2 to fill 32 again.
    GR_TPAGEntry_Draw_General(tileset.pageEntry, left, top, tileWidth * source.scaleX, tileHeight * source.scaleY,
        x + offsetX, y + offsetY, (mirror ? -1.0f : 1.0f) / source.scaleX, (flip ? -1.0f : 1.0f) / source.scaleY,
        rotate ? QUARTER_TURN : 0.0f, corner, corner, corner, corner, alpha);
}

// The first and end (exclusive) cell of one axis inside the clip.
std::pair<int32_t, int32_t> VisibleRange(float low, float high, float origin, int32_t tile, int32_t count)
{
    const float start = std::trunc(origin);
    // Clamped to 0 for a map that starts inside the clip. With low 100, origin 0 and tile 32,
    // 3.125 becomes cell 3.
    const auto first = static_cast<int32_t>(std::max(0.0f, std::trunc((low - start) / static_cast<float>(tile))));
    // The extra tile makes the truncated end exclusive: high 200 gives 232 / 32 = 7.25, so 7, and
    // cell 6 is the last one drawn. For a map outside the clip the end can be at or below the
    // first cell.
    const float end = std::trunc((high - start + static_cast<float>(tile)) / static_cast<float>(tile));
    return {first, static_cast<int32_t>(std::min(static_cast<float>(count), end))};
}

void DrawBatched(const float clip[4], const CLayerTilemapElement& tilemap, const CBackground& tileset,
    const TileSource& source, float x, float y, float depth)
{
    const auto [firstColumn, endColumn] = VisibleRange(clip[0], clip[2], x, tileset.tileWidth, tilemap.width);
    const auto [firstRow, endRow] = VisibleRange(clip[1], clip[3], y, tileset.tileHeight, tilemap.height);
    // Besides saving work, this keeps two negative spans from multiplying into a positive cell
    // count below.
    if (firstColumn >= endColumn || firstRow >= endRow)
        return;
    // A bit survives only if both the map's own mask and the global one keep it.
    const uint32_t mask = tilemap.mask & Layer_Globals().tilemapMask;
    const auto frame = static_cast<int32_t>(tilemap.frame);
    const float tileWidth = static_cast<float>(tileset.tileWidth), tileHeight = static_cast<float>(tileset.tileHeight);
    // Cells not yet passed, the current one included. The loop header counts it down so that
    // skipped cells are counted too.
    int64_t cellsLeft = int64_t{endColumn - firstColumn} * (endRow - firstRow);
    TexturedVertex* out = nullptr;
    int reserved = 0;
    for (int32_t row = firstRow; row < endRow; ++row) {
        const uint32_t* cells = tilemap.cells + size_t(row) * size_t(tilemap.width);
        const float top = y + static_cast<float>(row) * tileHeight;
        for (int32_t column = firstColumn; column < endColumn; ++column, --cellsLeft) {
            const uint32_t word = cells[column] & mask;
            const uint32_t index = word & TILE_INDEX_MASK;
            // Index 0 is an empty cell and is never looked up as an animation; an animation may
            // still answer 0, which is skipped in the same way.
            const uint32_t tile = index != 0 ? tileset.AnimatedTile(index, frame) : 0;
            if (tile == 0)
                continue;
            // Vertices are reserved at the first filled cell, so blank stretches before it cost
            // nothing. The request is capped by the cells left: with 10 to go it is at most 60
            // vertices.
            if (reserved == 0) {
                reserved = static_cast<int>(std::min<int64_t>(cellsLeft, QUADS_PER_RESERVE));
                out = static_cast<TexturedVertex*>(Graphics::AllocVertices(
                    PRIMITIVE_TRIANGLE_LIST, source.page->object, VERTEX_FORMAT_TEXTURED, reserved * 6));
                // Ends the whole draw; tiles already written stay in the batch, and there is
                // nothing to give back.
                if (out == nullptr)
                    return;
            }
            const float left = x + static_cast<float>(column) * tileWidth;
            const float box[4] = {left, top, left + tileWidth, top + tileHeight};
            // Opaque white: a map isn't tinted by the current draw colour, unlike a tile from
            // Tileset_DrawTile.
            PutTile(out, tileset, source, tile, word, box, depth, 0xFFFFFFFFu);
            out += 6;
            --reserved;
        }
    }
    // Blank cells after the last reservation leave its tail unwritten, and those vertices must not
    // be drawn. Earlier reservations were filled completely, since a new one starts only at 0.
    if (reserved > 0)
        Graphics::GiveBackVertices(reserved * 6);
}

void DrawPerTile(
    const CLayerTilemapElement& tilemap, const CBackground& tileset, const TileSource& source, float x, float y)
{
    const uint32_t mask = tilemap.mask & Layer_Globals().tilemapMask;
    const auto frame = static_cast<int32_t>(tilemap.frame);
    for (int32_t row = 0; row < tilemap.height; ++row)
        for (int32_t column = 0; column < tilemap.width; ++column) {
            // Row and width are widened before multiplying, so the cell offset of a large map
            // isn't computed in 32-bit int.
            const uint32_t word = tilemap.cells[size_t(row) * size_t(tilemap.width) + size_t(column)] & mask;
            const uint32_t index = word & TILE_INDEX_MASK;
            const uint32_t tile = index != 0 ? tileset.AnimatedTile(index, frame) : 0;
            if (tile != 0)
                DrawTilePart(tileset, source, tile, word, x + static_cast<float>(column * tileset.tileWidth),
                    y + static_cast<float>(row * tileset.tileHeight), 0xFFFFFFFFu, 1.0f);
        }
}

}  // namespace

void Tilemap_Draw(
    const float clip[4], const CLayerTilemapElement& tilemap, const CBackground& tileset, float x, float y, float depth)
{
    // Checked before SourceOf, so an empty map doesn't acquire its texture page.
    if (tilemap.cells == nullptr || tilemap.width <= 0 || tilemap.height <= 0)
        return;
    const TileSource source = SourceOf(tileset);
    if (!source.usable)
        return;
    if (source.batched)
        DrawBatched(clip, tilemap, tileset, source, x, y, depth);
    else
        DrawPerTile(tilemap, tileset, source, x, y);
}

void Layer_DrawTilemap(
    const float clip[4], const CLayer* layer, const CLayerTilemapElement& tilemap, float x, float y, float depth)
{
    const CBackground* tileset = Background_Get(tilemap.tileset);
    if (tileset == nullptr)
        return;
    // With a layer the given x and y are replaced by the element's own offset plus the layer's
    // position; they count only when the layer is null.
    if (layer != nullptr) {
        x = tilemap.x + layer->x;
        y = tilemap.y + layer->y;
    }
    Tilemap_Draw(clip, tilemap, *tileset, x, y, depth);
}

void Tileset_DrawTile(const CBackground& tileset, uint32_t word, int32_t frame, float x, float y, float depth)
{
    // A single tile has no map, so only the global mask applies.
    word &= Layer_Globals().tilemapMask;
    const uint32_t index = word & TILE_INDEX_MASK;
    const uint32_t tile = index != 0 ? tileset.AnimatedTile(index, frame) : 0;
    if (tile == 0)
        return;
    const TileSource source = SourceOf(tileset);
    if (!source.usable)
        return;
    const uint32_t colour = Draw_State().colour;
    if (!source.batched) {
        // The state's alpha runs from 0 to 255 and the region draw takes a fraction: 128 becomes
        // about 0.5.
        DrawTilePart(tileset, source, tile, word, x, y, colour, static_cast<float>(Draw_State().alpha) / 255.0f);
        return;
    }
    // Exactly one tile's vertices, all written by PutTile, so none are given back.
    auto* out = static_cast<TexturedVertex*>(
        Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, source.page->object, VERTEX_FORMAT_TEXTURED, 6));
    if (out == nullptr)
        return;
    const float box[4] = {x, y, x + static_cast<float>(tileset.tileWidth), y + static_cast<float>(tileset.tileHeight)};
    PutTile(out, tileset, source, tile, word, box, depth, colour);
}

void Layer_DrawTilemapElement(CLayer* layer, CLayerElement* element, float depth)
{
    // The kind test is what makes the downcast below valid.
    if (element == nullptr || element->kind != LAYER_ELEMENT_TILEMAP)
        return;
    // The current view's bounds are the clip. The zeros are the tilemap's position only if the
    // layer is null.
    Layer_DrawTilemap(Graphics_ViewState().bounds, layer, *static_cast<CLayerTilemapElement*>(element), 0, 0, depth);
}
