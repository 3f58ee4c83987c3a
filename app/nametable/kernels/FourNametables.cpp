// The four-nametable picture, its palette map and overlay, walked cell by cell.

#include "nametable/kernels/FourNametables.h"

#include <algorithm>
#include <array>

#include "nametable/kernels/LookupTables.h"
#include "nametable/kernels/NametableModel.h"

namespace qor::nametable {

namespace {

// Bytes from one pixel row to the next: 512 on the 128-pixel page and 2048 in the 512-pixel
// picture. A tile's own row is 32 bytes, so copying a tile has to step by a different stride on
// each side.
constexpr int PAGE_ROW_BYTES = nes::PAGE_SIZE * RGBA;
constexpr int PICTURE_ROW_BYTES = PICTURE_WIDTH * RGBA;
constexpr int TILE_ROW_BYTES = nes::TILE_SIZE * RGBA;

// Where a tile's top-left pixel sits in the page's working copy.
constexpr int TileStart(int tile)
{
    // Tile 17 is in tile row 1 and column 1 of the page, so it starts at 1 x 8 x 512 + 1 x 32 =
    // 4128.
    return nes::TileRow(tile) * nes::TILE_SIZE * PAGE_ROW_BYTES + nes::TileColumn(tile) * TILE_ROW_BYTES;
}

// Where the tile number of picture cell (column, row) sits in the four nametables.
constexpr int CellByte(int column, int row)
{
    // Picture cell (40, 31) lies in nametable 1 x 2 + 1 = 3 at its cell (8, 1), which is byte 3 x
    // 1024 + 40 = 3112. The row is taken modulo 30, so the result never lands on an attribute
    // byte.
    const int nametable = row / nes::NAMETABLE_ROWS * 2 + column / nes::NAMETABLE_COLUMNS;
    return nametable * nes::NAMETABLE_BYTES
        + nes::NametableCell(column % nes::NAMETABLE_COLUMNS, row % nes::NAMETABLE_ROWS);
}

}  // namespace

// Four nametables of 32 x 30 cells fill the map exactly, so each entry is overwritten and the
// caller need not clear it first.
void PaletteMap(std::span<const uint8_t, nes::NAMETABLES_BYTES> nametables, std::span<uint8_t, PICTURE_CELLS> palettes)
{
    for (int nametable = 0; nametable < nes::NAMETABLES; ++nametable) {
        const uint8_t* attributes = nametables.data() + nametable * nes::NAMETABLE_BYTES + nes::ATTRIBUTE_OFFSET;
        for (int row = 0; row < nes::NAMETABLE_ROWS; ++row) {
            for (int column = 0; column < nes::NAMETABLE_COLUMNS; ++column) {
                const int cell = nes::NametableCell(column, row);
                const int palette = nes::QuadrantPalette(attributes[AttributeByteOfCell(cell)], TileQuadrant(cell));
                palettes[static_cast<size_t>(
                    PictureRow(nametable, row) * PICTURE_COLUMNS + PictureColumn(nametable, column))]
                    = static_cast<uint8_t>(palette);
            }
        }
    }
}

// The whole picture is one full-width run per row handed to DrawRuns, so a full draw and a partial
// redraw go through the same copying code.
void DrawPicture(std::span<const uint8_t, nes::NAMETABLES_BYTES> nametables,
    std::span<const uint8_t, PAGE_RGBA_BYTES> page, std::span<uint8_t, PICTURE_BYTES> picture)
{
    std::array<CellRun, PICTURE_ROWS> everything{};
    for (int row = 0; row < PICTURE_ROWS; ++row)
        everything[static_cast<size_t>(row)] = {row, 0, PICTURE_COLUMNS};
    DrawRuns(nametables, page, everything, picture);
}

std::vector<CellRun> ChangedRuns(std::span<const uint8_t, nes::NAMETABLES_BYTES> before,
    std::span<const uint8_t, nes::NAMETABLES_BYTES> after, std::span<const uint8_t, PAGE_RGBA_BYTES> beforePage,
    std::span<const uint8_t, PAGE_RGBA_BYTES> afterPage)
{
    // Each of the page's tiles is compared once here, so the cell loop below needs just a lookup
    // however many cells show the same tile.
    std::array<bool, nes::PAGE_TILES> tileChanged{};
    for (int tile = 0; tile < nes::PAGE_TILES; ++tile) {
        const size_t first = static_cast<size_t>(TileStart(tile));
        // Stops at the first differing pixel row of the tile, as one is enough to mark it.
        for (int line = 0; line < nes::TILE_SIZE && !tileChanged[static_cast<size_t>(tile)]; ++line) {
            const size_t from = first + static_cast<size_t>(line * PAGE_ROW_BYTES);
            tileChanged[static_cast<size_t>(tile)]
                = !std::equal(beforePage.begin() + from, beforePage.begin() + from + TILE_ROW_BYTES, afterPage.begin() + from);
        }
    }
    std::vector<CellRun> runs;
    for (int row = 0; row < PICTURE_ROWS; ++row) {
        // Starts inside out (first 64, end 0), so the first changed column sets both ends and a
        // row without changes is recognised by end not passing first.
        CellRun run{row, PICTURE_COLUMNS, 0};
        for (int column = 0; column < PICTURE_COLUMNS; ++column) {
            const size_t cell = static_cast<size_t>(CellByte(column, row));
            // A new tile number counts without comparing the two tiles' pixels. Where the numbers
            // are equal, it makes no difference that the page lookup uses the one from after.
            if (before[cell] != after[cell] || tileChanged[after[cell]]) {
                run.first = std::min(run.first, column);
                run.end = column + 1;
            }
        }
        if (run.end > run.first)
            runs.push_back(run);
    }
    return runs;
}

// To bring a picture up to date with the runs of ChangedRuns, pass the after nametables and page,
// and a picture that still shows the before state. Unchanged cells inside a run are copied again
// with the same pixels.
void DrawRuns(std::span<const uint8_t, nes::NAMETABLES_BYTES> nametables,
    std::span<const uint8_t, PAGE_RGBA_BYTES> page, std::span<const CellRun> runs,
    std::span<uint8_t, PICTURE_BYTES> picture)
{
    for (const CellRun& run : runs) {
        for (int column = run.first; column < run.end; ++column) {
            const uint8_t* from = page.data() + TileStart(nametables[static_cast<size_t>(CellByte(column, run.row))]);
            uint8_t* to = picture.data() + run.row * nes::TILE_SIZE * PICTURE_ROW_BYTES + column * TILE_ROW_BYTES;
            for (int line = 0; line < nes::TILE_SIZE; ++line)
                std::copy_n(from + line * PAGE_ROW_BYTES, TILE_ROW_BYTES, to + line * PICTURE_ROW_BYTES);
        }
    }
}

CellBox DifferingCells(std::span<const uint8_t, PICTURE_CELLS> before, std::span<const uint8_t, PICTURE_CELLS> after)
{
    // Starts inside out so that the first differing cell sets all four sides.
    CellBox box{PICTURE_COLUMNS, PICTURE_ROWS, 0, 0};
    for (int cell = 0; cell < PICTURE_CELLS; ++cell) {
        if (before[static_cast<size_t>(cell)] == after[static_cast<size_t>(cell)])
            continue;
        const int column = cell % PICTURE_COLUMNS, row = cell / PICTURE_COLUMNS;
        box = {std::min(box.left, column), std::min(box.top, row), std::max(box.right, column + 1),
            std::max(box.bottom, row + 1)};
    }
    // With no difference the box is still the inside-out start, so it is swapped for the all-zero
    // box, which compares equal to a default CellBox.
    return box.Empty() ? CellBox{} : box;
}

void DrawOverlay(std::span<const uint8_t, PICTURE_CELLS> palettes, const std::array<uint32_t, 4>& greys,
    std::span<uint8_t, OVERLAY_BYTES> overlay)
{
    for (int cell = 0; cell < PICTURE_CELLS; ++cell) {
        // The mask keeps the index within the four greys even if a map entry is above 3.
        const uint32_t colour = greys[palettes[static_cast<size_t>(cell)] & 3];
        uint8_t* pixel = overlay.data() + cell * RGBA;
        pixel[0] = static_cast<uint8_t>(colour & 0xFF);
        pixel[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
        pixel[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
        pixel[3] = 0xFF;
    }
}

}  // namespace qor::nametable
