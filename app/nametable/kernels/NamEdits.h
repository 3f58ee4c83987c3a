#pragma once
// Bulk edits of the nametables and of a CHR page's working copy: clearing, deleting a tile or pixel
// selection, filling, random content, and the four-way flood fill over a grid of colour values.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace qor::nametable {

// A whole number from lo to hi, both included.
using RandomRange = std::function<int(int lo, int hi)>;

// Every byte of nametable `nametable`, the attribute bytes too, becomes `tile`.
void ClearNametable(std::span<uint8_t> nametables, int nametable, int tile);

// Cells from (left, up) to one before (right, down).
struct CellRect {
    int left, up, right, down;
};

// The cells of `rect` get `tile`; with `attributes` their quadrants get `palette`.
void DeleteCells(
    std::span<uint8_t> nametables, int nametable, const CellRect& rect, int tile, bool attributes, int palette);

// Where a pixel deletion draws: the box of whole tiles from the tile holding (L, U) over every
// tile the selection touches, and the selection's place inside it.
struct DeletionBox {
    int tx, r0;  // first tile column; on the nametable the first cell row x 32, else the first tile row
    int ox, oy, w, h, bw, bh;
};
// None for a selection without area.
std::optional<DeletionBox> PlanDeletion(int left, int up, int right, int down, bool onNametable);

// One 8 x 8 block of the box and the tile it lands on.
struct DeletionBlock {
    int i, j;
    int cell;  // the nametable cell, -1 on the CHR view
    int tile;
};
// The blocks in drawing order (rows, then columns). On the nametable the tile a cell shows; on the
// CHR view the tile the view cell shows in the order given. Blocks off the nametable's tiles or off
// the page are left out.
std::vector<DeletionBlock> DeletionBlocks(
    const DeletionBox& box, std::span<const uint8_t> nametable, bool onNametable, bool view8x16);

// The selection's pixels inside `block` become `colour` (0xBBGGRR, opaque) in tile `block.tile`
// of the working copy; the block's other pixels keep theirs.
void DeleteBlockPixels(std::span<uint8_t> page, const DeletionBox& box, const DeletionBlock& block, int colour);

// Fills the nametable (its 960 tile bytes and the quadrants of its tiles) or, given, the selection
// with corners included.
struct FillChoice {
    int tile;
    int palette;
    bool tiles, attributes;
    std::optional<CellRect> selection;  // corners included
};
void FillNametable(std::span<uint8_t> nametables, int nametable, const FillChoice& fill);

// The highest tile above 0 that the blank list marks 0 (it holds pixels), 0 for none; 255 for an
// empty list.
int LastDrawnTile(std::span<const uint8_t> blankList);

// Random tiles 0 to `lastTile` and random attribute bytes, as switched on.
void RandomNametable(
    std::span<uint8_t> nametables, int nametable, int lastTile, bool tiles, bool attributes, const RandomRange& random);

// A rectangle of view pixels, right and bottom excluded.
struct PixelRect {
    int left, up, right, down;
};
// Every pixel of `rect` gets one of the four greys, drawn in rows; in 8x16 order the view pixel
// lands in the tile its cell shows.
void RandomPage(std::span<uint8_t> page, const PixelRect& rect, const std::array<int, 4>& greys, bool view8x16,
    const RandomRange& random);

// The flood fill: left, right, above, below, depth first, as a recursion would visit them, on an
// explicit stack. Cells are in 0 <= x <= boundX, 0 <= y <= boundY; a cell past the grid is another
// colour. Every repainted cell adds one to `counter`; once it passes `cap` a repainted cell tries no
// neighbours.
enum class FloodStep { Visit, OutOfBounds, Repaint, Overflow, TryLeft, TryRight, TryAbove, TryBelow, NotPrevious };
struct FloodGrid {
    std::span<double> colours;
    std::span<double> mask;
    int width, height;
};
struct FloodFill {
    double previous, replacement;
    int boundX, boundY;
    double cap = 32000;
};
using FloodLog = std::function<void(FloodStep, double x, double y, double counter)>;
void FillFlood(
    const FloodGrid& grid, const FloodFill& fill, double x, double y, double& counter, const FloodLog& log = {});

}  // namespace qor::nametable
