#pragma once
// The paint bucket's and the colour swap's rules: the rectangle a fill or swap works in, the value
// replace and swap over a grid of pixel values, the cut of a screen rectangle into tile parts, the
// colours the nametable shows, the global and the contiguous (frame by frame) fills and the
// write-back of a nametable fill into the tiles and attributes it shows.
//
// Grids are row-major: cell (x, y) of a grid `width` wide is entry y * width + x.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "document/Nes.h"

namespace qor::tools {

// A grid cell of the canvas with no nametable pixel under it; equal to no colour.
inline constexpr uint8_t NO_COLOUR = 0xFF;
// Generations a flood runs in one frame.
inline constexpr int FLOOD_GENERATIONS = 8;

// The half-open rectangle left <= x < right, up <= y < down of a fill, and whether it was taken for
// the nametable view.
struct Limits {
    int left = 0, up = 0, right = 0, down = 0;
    bool fromNam = false;
    bool operator==(const Limits&) const = default;
};

constexpr bool Inside(const Limits& limits, int x, int y)
{
    return x >= limits.left && x < limits.right && y >= limits.up && y < limits.down;
}

// One view's selections as the shell found them: a pixel selection [left, top, right, bottom]
// inclusive, and a tile selection's bounds [left, top, right, bottom] in tiles, right and bottom
// exclusive. Either is absent when none is made.
struct FillSelection {
    std::optional<std::array<int, 4>> pixels;
    std::optional<std::array<int, 4>> tiles;
};

// The limits of a press that began on view `drawwhere` (FILL_ON_*): the pixel selection, else the
// tile selection in whole tiles, else the page (CHR) or the screen (nametable and OAM views). None
// for another view.
std::optional<Limits> FillLimits(int drawwhere, const FillSelection& chr, const FillSelection& nam);

// Every cell of `values` inside the limits that holds `from` takes `to`.
void ReplaceValue(std::span<uint8_t> values, int width, const Limits& limits, int from, int to);

// Inside the rectangle (clipped to the grid), cells of `before` holding a take b in `after` and
// cells holding b take a; `after` starts as a copy of `before`, and reading the unchanged `before`
// lets overlapping rectangles agree. The number of cells visited.
int SwapValues(std::span<const uint8_t> before, std::span<uint8_t> after, int width, const Limits& rect, int a, int b);

// A nametable cell's part of a screen rectangle: the margins cut from its tile's left, top, right
// and bottom. Empty when left + right >= 8 or up + down >= 8.
struct CellPart {
    int column = 0, row = 0;
    int left = 0, up = 0, right = 0, down = 0;
    bool Empty() const { return left + right >= nes::TILE_SIZE || up + down >= nes::TILE_SIZE; }
    bool OnScreen() const { return column < nes::NAMETABLE_COLUMNS && row < nes::NAMETABLE_ROWS; }
};

// The cells from left / 8 to right / 8 and up / 8 to down / 8, both inclusive, in row order: a
// right or bottom limit on a cell border gives a last column or row of empty parts.
std::vector<CellPart> CutParts(const Limits& limits);

// The NES colour (0-63) every canvas pixel shows: sub-palette x 4 + value looked up in `palette`,
// the value read from `page` (PAGE_SIZE x PAGE_SIZE values in 8x8 order) at the tile the cell of
// `nametable` (NAMETABLE_BYTES) names. Pixels past the screen hold NO_COLOUR. A short nametable or
// page reads as zeros.
std::vector<uint8_t> ShownColours(std::span<const uint8_t> nametable, std::span<const uint8_t> page,
    std::span<const uint8_t> palette, int width, int height);

// A nametable fill's result: the painted canvas pixels.
struct Painted {
    std::vector<uint8_t> mask;
    int width = 0;
};

// Every pixel inside the limits whose colour is `from`.
Painted NamGlobalFill(std::span<const uint8_t> colours, int width, const Limits& limits, int from);

// The contiguous fill: a breadth-first search from the seed over the 4-connected cells of `from`,
// a frame of FLOOD_GENERATIONS generations per Tick. Neighbours are queued east, west, south,
// north, when inside the limits, holding `from`, not `to` and not yet marked; marks are set on
// queueing. The seed is queued even outside the limits, and dropped when taken.
//
// A flood is a view over state bytes its owner keeps between frames (the fill actor's buffer):
// the queue's two ends, the grid it paints, the marks, the painted mask and the queue, which never
// wraps as every cell enters it at most once.
class Flood {
public:
    // The state bytes of a width x height flood.
    static size_t StateBytes(int width, int height);

    // A view over `state` (at least StateBytes long; a shorter one floods nothing).
    Flood(std::span<uint8_t> state, int width, int height, const Limits& limits, int from, int to);

    // Lays a new flood out in the state: `grid` (width x height values) copied in, nothing marked or
    // painted, the seed queued when it lies on the grid.
    void Begin(std::span<const uint8_t> grid, int seedX, int seedY);

    // One frame: false when it found the queue empty (the fill is done), else it ran.
    bool Tick();

    std::span<const uint8_t> Grid() const { return grid_; }
    Painted PaintedCells() const { return {std::vector<uint8_t>(painted_.begin(), painted_.end()), width_}; }
    const Limits& Bounds() const { return limits_; }

private:
    void Enqueue(int x, int y);
    size_t Head() const;
    size_t Tail() const;
    void SetEnds(size_t head, size_t tail);

    std::span<uint8_t> ends_, grid_, marks_, painted_, queue_;
    int width_ = 0;
    Limits limits_;
    int from_, to_;
};

// The write-back switches of a nametable fill.
struct WriteBackSwitches {
    bool pixels = true;
    bool attributes = true;
};

// Brings a nametable fill into the document: every painted pixel of a screen cell sets pixel
// (x mod 8, y mod 8) of the tile that cell of `nametable` names in `page` (8x8-order values) to
// `value`; with attributes, every screen cell holding a painted pixel takes `subpalette` in the
// attribute table. Cells past the screen are skipped. Short spans change nothing.
void WriteBack(const Painted& painted, std::span<uint8_t> nametable, std::span<uint8_t> page, int value, int subpalette,
    const WriteBackSwitches& switches);

// The pixel values of a CHR working copy (WORKING_PAGE_BYTES of RGBA) in view order: `pairs` for the
// 8x16 arrangement. A red byte that is none of `greys` reads as 0. A short copy reads as zeros.
std::vector<uint8_t> PageValues(std::span<const uint8_t> rgba, const std::array<int, 4>& greys, bool pairs);

// Writes the view-order `values` into the working copy as the opaque colours[value] (0xBBGGRR):
// the cells inside `rect` (WriteRect), or the cells that differ from `before` (WriteChanged).
void WriteRect(std::span<uint8_t> rgba, std::span<const uint8_t> values, const std::array<int, 4>& colours, bool pairs,
    const Limits& rect);
void WriteChanged(std::span<uint8_t> rgba, std::span<const uint8_t> before, std::span<const uint8_t> values,
    const std::array<int, 4>& colours, bool pairs);

}  // namespace qor::tools
