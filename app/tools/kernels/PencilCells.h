#pragma once
// The pencils' passes over the tile cells a stamp covers, on the nametable and on the sprite screen:
// each cell's tile composited with the stamp in the page's RGBA working copy, Free Draw's new tiles
// and the new sprites taken from the page's free tiles, whose list is rebuilt after each one taken,
// exactly as the scripts did cell by cell. The callers read the document into these records and
// store what comes back.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "chr/kernels/FreeTiles.h"
#include "document/Nes.h"
#include "oam/kernels/OamModel.h"
#include "tools/kernels/BrushModel.h"
#include "tools/kernels/BrushRaster.h"

namespace qor::tools {

// The 8 x 8 RGBA block of a tile in a page's 128 x 128 working copy. Rows the copy does not hold
// read 0 and take no writes.
using TilePixels = std::array<uint8_t, nes::TILE_PIXELS * 4>;
TilePixels ReadTile(std::span<const uint8_t> page, int tile);
void WriteTile(std::span<uint8_t> page, int tile, const TilePixels& pixels);

// Every pixel value 0: the working copy's grey 0.
bool BlankTile(const TilePixels& pixels);

// A page's free tiles as the stroke finds them, and the search that finds them again over the
// bytes the pass writes (its spans point into the same nametables, OAM and working copy).
struct PageFreeTiles {
    chr::TileFlags free{};
    chr::FreeTileSearch search{};
};

// What a pass leaves for its caller: the rows of the page it wrote, and the page's free and blank
// lists when the pass rebuilt them.
struct PageWrites {
    WrittenRows written;
    std::optional<chr::TileLists> lists;
};

// ---- The nametable ----
struct NametableCanvas {
    std::span<uint8_t> nametables;  // the four nametables
    int nametable = 0;              // the one drawn on
    std::span<uint8_t> page;        // the background page's working copy
    PageFreeTiles freeTiles;
    bool freeDraw = false, drawPixels = false, drawAttributes = false;
    int palette = 0;
};

// Each cell's tile with the stamp over it (`cells` from Cells with rows 8 high). With drawPixels a
// changed tile is written back; with Free Draw a tile that shows in two or more cells is first
// swapped for the first free tile (a cell is skipped when none is left). With drawAttributes each
// cell takes the palette.
PageWrites PaintNametableCells(NametableCanvas& canvas, std::span<const Cell> cells, const BrushPicture& stamp);

// ---- The sprite screen ----
// The sprite of the grid that fills a cell.
struct GridSprite {
    int entry = 0, tile = 0;
};

struct SpriteCanvas {
    std::span<uint8_t> oam;                  // the table; a shorter one takes no writes and no sweep
    std::array<std::span<uint8_t>, 2> pages;  // both pages' working copies, for the blank sweep
    int page = 0;                            // the page the sprites' tiles are on
    bool upperBank = false;
    PageFreeTiles freeTiles;
    std::array<bool, nes::OAM_ENTRIES> used{};
    oam::Selection selection;
    std::vector<std::optional<GridSprite>> grid;  // one per cell
    int palette = 0;
};

// A sprite the pass wrote, for the grid: entry, cell and tile.
struct PaintedSprite {
    int entry = 0, column = 0, row = 0, tile = 0;
};

struct SpriteWrites {
    PageWrites page;
    std::vector<PaintedSprite> painted;
    bool selectionChanged = false;  // a sweep dropped blank sprites from the selection
};

// Each cell's sprite with the stamp over it (`cells` from Cells with rows 8 high, the stamp one
// pixel down): the grid's sprite, or where the brush paints and none is, the first unused entry with
// the first free tile. Its entry is written (Y, tile, the palette, X), its tile written back, and
// when the tile is left blank the blank sprites are parked, leaving `used` and the selection as the
// sweep does.
SpriteWrites PaintSpriteCells(SpriteCanvas& canvas, std::span<const Cell> cells, const BrushPicture& stamp);

}  // namespace qor::tools
