// The tilemap cell built-ins: cells by position and by room pixel, clearing, and the two masks. Cell
// reads give the stored word unsigned; the writers check the masked index against the tileset's tile
// count and store the word unmasked.

#include <algorithm>
#include <cmath>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_TileData.h"
#include "Files/Layer/Layer_Tilemap.h"
#include "Files/Value/Error.h"

namespace {

// Script calls read and write the 32-bit words of a tilemap, addressed either by column and row or
// by a room pixel. The pixel calls pass through PixelMap, which checks the map, its cells and its
// tileset, then CellAt, which turns the pixel into a cell, and ClampedCell where the word itself
// is wanted. Words lie row by row, so a cell is found at row * width + column. Writers get their
// memory from Tilemap_WritableCells, and the two that set a single cell first put the word through
// IndexFits. The global mask in Layer_Globals is shared by all maps and narrows that check
// together with the map's own mask.
CLayerTilemapElement* FindTilemap(RValue* args)
{
    return Layer_ElementOfKind<CLayerTilemapElement>(Layer_TargetRoom(), WZGI32(args, 0), LAYER_ELEMENT_TILEMAP);
}

// Both masks are applied before the comparison, so a mask that drops index bits lets more words
// through. With 8 tiles and masks that keep the whole index, 7 fits and 8 does not; with a global
// mask of 0 the index of every word becomes 0, which fits any tileset that has a tile.
bool IndexFits(const CLayerTilemapElement& tilemap, uint32_t word, const CBackground& tileset)
{
    const uint32_t index = word & tilemap.mask & Layer_Globals().tilemapMask & TILE_INDEX_MASK;
    // The sign is tested before the cast, since a negative count would become a huge unsigned one
    // and accept nearly any index.
    return tileset.tileCount >= 0 && index < static_cast<uint32_t>(tileset.tileCount);
}

// A room pixel on a map: the cell it falls in, unclamped, in single precision as the draw places tiles.
struct PixelCell {
    bool onMap = false;
    int32_t column = 0, row = 0;
};

PixelCell CellAt(const CLayerTilemapElement& tilemap, const CBackground& tileset, float x, float y)
{
    // The map's position is relative to its layer, so both offsets are taken off. A map at x 100
    // on a layer at x 20 starts at room pixel 120.
    const float px = x - (tilemap.x + tilemap.layer->x);
    const float py = y - (tilemap.y + tilemap.layer->y);
    // The product is formed unsigned, where overflow wraps by definition; a signed product that
    // overflowed would be undefined.
    const auto mapWidth = static_cast<float>(
        static_cast<int32_t>(static_cast<uint32_t>(tileset.tileWidth) * static_cast<uint32_t>(tilemap.width)));
    const auto mapHeight = static_cast<float>(
        static_cast<int32_t>(static_cast<uint32_t>(tileset.tileHeight) * static_cast<uint32_t>(tilemap.height)));
    PixelCell cell;
    // The far edges are exclusive: 40 columns of 8 pixels accept 0 up to but not including 320. A
    // tile width or height of 0 makes the range empty, so the divisions below are not reached with
    // a zero divisor.
    cell.onMap = px >= 0.0f && px < mapWidth && py >= 0.0f && py < mapHeight;
    if (cell.onMap) {
        // Multiplies by the reciprocal in float, so rounding can carry a pixel near an edge into
        // the next column. With tiles 8 wide, a px of 319.99 times 0.125 is just under 40 and
        // floors to 39.
        cell.column = static_cast<int32_t>(std::floor((1.0f / static_cast<float>(tileset.tileWidth)) * px));
        cell.row = static_cast<int32_t>(std::floor((1.0f / static_cast<float>(tileset.tileHeight)) * py));
    }
    return cell;
}

// Clamping keeps the index inside the map when float rounding in CellAt yields a column equal to
// the width. Needs a map with cells, since the pointer is used without a null test. It returns a
// writable reference, so even a read through it makes the map take its own copy of the cells.
uint32_t& ClampedCell(CLayerTilemapElement& tilemap, const PixelCell& cell)
{
    const int32_t column = std::min(std::max(cell.column, 0), tilemap.width - 1);
    const int32_t row = std::min(std::max(cell.row, 0), tilemap.height - 1);
    return Tilemap_WritableCells(tilemap)[size_t(row) * size_t(tilemap.width) + size_t(column)];
}

// The shared start of the pixel built-ins: a map on a layer, with cells and a tileset; else null
// after the built-in's line or error.
CLayerTilemapElement* PixelMap(RValue* args, const char* name, const CBackground** tileset, const char* ending)
{
    CLayerTilemapElement* tilemap = FindTilemap(args);
    // A map without a layer is turned away here because CellAt reads the layer's offset.
    if (tilemap == nullptr || tilemap->layer == nullptr) {
        DebugConsole->Output("%s() - couldn't find specified tilemap\n", name);
        return nullptr;
    }
    if (!Tilemap_HasCells(*tilemap)) {
        Error_Raise("%s() - tilemap element corrupted%s", name, ending);
        return nullptr;
    }
    *tileset = Background_Get(tilemap->tileset);
    if (*tileset == nullptr) {
        Error_Raise("%s() - could not find tileset for this map%s", name, ending);
        return nullptr;
    }
    return tilemap;
}

void CellAtPixel(RValue& result, int argc, RValue* args, const char* name, bool column)
{
    result = -1.0;
    const CBackground* tileset = nullptr;
    if (!Layer_CountIs(argc, 3, name))
        return;
    const CLayerTilemapElement* tilemap = PixelMap(args, name, &tileset, "");
    if (tilemap == nullptr)
        return;
    // Two conversions inside one argument list would have no fixed order; a statement of its own
    // makes x convert before y.
    const float x = WZGF(args, 1);
    const PixelCell cell = CellAt(*tilemap, *tileset, x, WZGF(args, 2));
    if (cell.onMap)
        result = static_cast<double>(column ? cell.column : cell.row);
}

}  // namespace

void F_Tilemap_Get(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 3, "tilemap_get"))
        return;
    const CLayerTilemapElement* tilemap = FindTilemap(args);
    if (tilemap == nullptr) {
        DebugConsole->Output("tilemap_get() - couldn't find specified tilemap\n");
        return;
    }
    if (!Tilemap_HasCells(*tilemap)) {
        Error_Raise("tilemap_get() - tilemap element corrupted");
        return;
    }
    const int32_t column = WZGI32(args, 1);
    const int32_t row = WZGI32(args, 2);
    // A position off the map gives -1 without a message. A stored word cannot be mistaken for it,
    // as words come back unsigned: 0x90000003 reads as 2415919107.
    if (column < 0 || column >= tilemap->width || row < 0 || row >= tilemap->height)
        return;
    result = static_cast<double>(tilemap->cells[size_t(row) * size_t(tilemap->width) + size_t(column)]);
}

void F_Tilemap_Set(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = RValue(false);
    if (!Layer_CountIs(argc, 4, "tilemap_set", "\n"))
        return;
    CLayerTilemapElement* tilemap = FindTilemap(args);
    if (tilemap == nullptr) {
        DebugConsole->Output("tilemap_set() - couldn't find specified tilemap\n");
        return;
    }
    if (!Tilemap_HasCells(*tilemap)) {
        DebugConsole->Output("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
        return;
    }
    const int32_t column = WZGI32(args, 2);
    const int32_t row = WZGI32(args, 3);
    if (column < 0 || column >= tilemap->width || row < 0 || row >= tilemap->height)
        return;
    const CBackground* tileset = Background_Get(tilemap->tileset);
    const auto word = static_cast<uint32_t>(WZGI32(args, 1));
    // Without a tileset there is no tile count to compare with, so the word is stored unchecked.
    // The pixel version differs: it needs the tile size and stops with an error.
    if (tileset != nullptr && !IndexFits(*tilemap, word, *tileset)) {
        DebugConsole->Output("tilemap_set() - tile index outside tile set size\n");
        return;
    }
    // Reached after all checks, so a refused write does not make the map copy its cells.
    Tilemap_WritableCells(*tilemap)[size_t(row) * size_t(tilemap->width) + size_t(column)] = word;
    result = RValue(true);
}

void F_Tilemap_Get_At_Pixel(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    const CBackground* tileset = nullptr;
    if (!Layer_CountIs(argc, 3, "tilemap_get_at_pixel"))
        return;
    CLayerTilemapElement* tilemap = PixelMap(args, "tilemap_get_at_pixel", &tileset, "");
    if (tilemap == nullptr)
        return;
    const float x = WZGF(args, 1);
    // The offsets are taken from the map and its layer at the time of the call, so moving either
    // changes which cell a pixel hits.
    const PixelCell cell = CellAt(*tilemap, *tileset, x, WZGF(args, 2));
    if (cell.onMap)
        result = static_cast<double>(ClampedCell(*tilemap, cell));
}

void F_Tilemap_Set_At_Pixel(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = RValue(false);
    const CBackground* tileset = nullptr;
    if (!Layer_CountIs(argc, 4, "tilemap_set_at_pixel"))
        return;
    CLayerTilemapElement* tilemap = PixelMap(args, "tilemap_set_at_pixel", &tileset, "\n");
    if (tilemap == nullptr)
        return;
    const float x = WZGF(args, 2);
    const PixelCell cell = CellAt(*tilemap, *tileset, x, WZGF(args, 3));
    if (!cell.onMap)
        return;
    const auto word = static_cast<uint32_t>(WZGI32(args, 1));
    // PixelMap has already ensured a tileset, so the index is checked on each write here.
    if (!IndexFits(*tilemap, word, *tileset)) {
        DebugConsole->Output("tilemap_set_at_pixel() - tile index outside tile set count\n");
        return;
    }
    ClampedCell(*tilemap, cell) = word;
    result = RValue(true);
}

void F_Tilemap_Get_Cell_X_At_Pixel(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    CellAtPixel(result, argc, args, "tilemap_get_cell_x_at_pixel", true);
}

void F_Tilemap_Get_Cell_Y_At_Pixel(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    CellAtPixel(result, argc, args, "tilemap_get_cell_y_at_pixel", false);
}

void F_Tilemap_Clear(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, "tilemap_clear"))
        return;
    CLayerTilemapElement* tilemap = FindTilemap(args);
    if (tilemap == nullptr || tilemap->layer == nullptr)
        return;
    if (!Tilemap_HasCells(*tilemap)) {
        Error_Raise("tilemap_clear() - tilemap element corrupted");
        return;
    }
    const auto word = static_cast<uint32_t>(WZGI32(args, 1));
    uint32_t* cells = Tilemap_WritableCells(*tilemap);
    // Fills the whole map with the word as given; unlike the single-cell writers, it makes no
    // index check. The result stays -1 on success.
    std::fill(cells, cells + size_t(tilemap->width) * size_t(tilemap->height), word);
}

void F_Tilemap_Get_Mask(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "tilemap_get_mask"))
        return;
    if (const CLayerTilemapElement* tilemap = FindTilemap(args))
        result = static_cast<double>(tilemap->mask);
}

void F_Tilemap_Set_Mask(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, "tilemap_set_mask"))
        return;
    CLayerTilemapElement* tilemap = FindTilemap(args);
    if (tilemap == nullptr) {
        DebugConsole->Output("tilemap_set_mask() - couldn't find specified tilemap\n");
        return;
    }
    // Affects later index checks only; words already stored keep all their bits.
    tilemap->mask = WZGU32(args, 1);
}

// Ignores its arguments, so any count is accepted.
void F_Tilemap_Get_Global_Mask(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Layer_Globals().tilemapMask);
}

void F_Tilemap_Set_Global_Mask(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    // One value serves all maps, so a change here reaches the index check of each of them and
    // lasts until it is set again.
    if (Layer_CountIs(argc, 1, "tilemap_set_global_mask"))
        Layer_Globals().tilemapMask = WZGU32(args, 0);
}
