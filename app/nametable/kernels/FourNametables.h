#pragma once
// The picture of the four nametables side by side: 512 x 480 pixels, 64 x 60 cells, nametable n with
// its top-left cell at picture cell (32 (n mod 2), 30 (n div 2)). The picture holds each pixel's grey
// level as the CHR page's working copy holds it; the palette map holds each cell's palette 0-3, and
// the overlay is that map as an image of one RGBA pixel per cell in the grey of its palette.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "document/Nes.h"

namespace qor::nametable {

inline constexpr int PICTURE_COLUMNS = 2 * nes::NAMETABLE_COLUMNS;
inline constexpr int PICTURE_ROWS = 2 * nes::NAMETABLE_ROWS;
inline constexpr int PICTURE_CELLS = PICTURE_COLUMNS * PICTURE_ROWS;
inline constexpr int PICTURE_WIDTH = 2 * nes::SCREEN_WIDTH;
inline constexpr int PICTURE_HEIGHT = 2 * nes::SCREEN_HEIGHT;
inline constexpr int RGBA = 4;
inline constexpr int PICTURE_BYTES = PICTURE_WIDTH * PICTURE_HEIGHT * RGBA;
inline constexpr int OVERLAY_BYTES = PICTURE_CELLS * RGBA;
// A page's working copy: 128 x 128 RGBA pixels.
inline constexpr int PAGE_RGBA_BYTES = nes::PAGE_SIZE * nes::PAGE_SIZE * RGBA;

// Where cell (column, row) of a nametable sits in the picture's cells.
constexpr int PictureColumn(int nametable, int column) { return (nametable & 1) * nes::NAMETABLE_COLUMNS + column; }
constexpr int PictureRow(int nametable, int row) { return (nametable / 2) * nes::NAMETABLE_ROWS + row; }

// The palette of every picture cell, row by row (index row x 64 + column), from the four
// nametables' attribute tables.
void PaletteMap(std::span<const uint8_t, nes::NAMETABLES_BYTES> nametables, std::span<uint8_t, PICTURE_CELLS> palettes);

// The picture (rows of 512 RGBA pixels) from the tile numbers and the background page's working copy.
void DrawPicture(std::span<const uint8_t, nes::NAMETABLES_BYTES> nametables,
    std::span<const uint8_t, PAGE_RGBA_BYTES> page, std::span<uint8_t, PICTURE_BYTES> picture);

// Picture cells [first, end) of one row of cells.
struct CellRun {
    int row, first, end;
    bool operator==(const CellRun&) const = default;
};

// The runs, at most one per row of cells and top row first, that hold every cell whose pixels differ
// between the picture of (before, beforePage) and that of (after, afterPage): a cell whose tile number
// changed, or whose tile's pixels on the page did. Each run reaches from the row's first such cell to
// its last. None when the two pictures are the same.
std::vector<CellRun> ChangedRuns(std::span<const uint8_t, nes::NAMETABLES_BYTES> before,
    std::span<const uint8_t, nes::NAMETABLES_BYTES> after, std::span<const uint8_t, PAGE_RGBA_BYTES> beforePage,
    std::span<const uint8_t, PAGE_RGBA_BYTES> afterPage);

// Draws the cells of the runs as DrawPicture draws them, leaving the rest of the picture as it is.
void DrawRuns(std::span<const uint8_t, nes::NAMETABLES_BYTES> nametables,
    std::span<const uint8_t, PAGE_RGBA_BYTES> page, std::span<const CellRun> runs,
    std::span<uint8_t, PICTURE_BYTES> picture);

// The box of cells (columns [left, right), rows [top, bottom)) holding every cell whose palette
// differs between two palette maps; empty when they are equal.
struct CellBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right; }
    bool operator==(const CellBox&) const = default;
};
CellBox DifferingCells(std::span<const uint8_t, PICTURE_CELLS> before, std::span<const uint8_t, PICTURE_CELLS> after);

// The overlay (rows of 64 RGBA pixels) from the palette map; greys[p] is the colour 0xBBGGRR of
// palette p, drawn opaque.
void DrawOverlay(std::span<const uint8_t, PICTURE_CELLS> palettes, const std::array<uint32_t, 4>& greys,
    std::span<uint8_t, OVERLAY_BYTES> overlay);

}  // namespace qor::nametable
