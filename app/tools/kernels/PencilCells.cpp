/*
 * Paints a brush stamp into the tiles behind a list of cells, on a nametable or as sprites. Both
 * painters choose a tile, read its RGBA pixels, composite the stamp and write the tile back,
 * changing the canvas in place and returning a record of what was written. Cells are handled in
 * order and later ones see the earlier results, because the free tiles are searched again after a
 * new one is taken. Sprites also need an OAM entry, and those left blank are swept up by
 * ParkBlankSprites.
 */
#include "tools/kernels/PencilCells.h"

#include <algorithm>

#include "chr/kernels/TileCompare.h"
#include "nametable/kernels/Cells.h"
#include "nametable/kernels/NametableModel.h"

namespace qor::tools {
namespace {

constexpr size_t ROW_BYTES = nes::TILE_SIZE * 4;
constexpr int NO_TILE = nes::PAGE_TILES;

// Gives a byte offset, four bytes per pixel. Tile 17, row 2 sits in tile row 1 and column 1: ((8 +
// 2) * 128 + 8) * 4 = 5152.
size_t RowStart(int tile, int row)
{
    const int pixel
        = (nes::TileRow(tile) * nes::TILE_SIZE + row) * nes::PAGE_SIZE + nes::TileColumn(tile) * nes::TILE_SIZE;
    return size_t(pixel) * 4;
}

bool HoldsRow(size_t size, int tile, int row) { return tile >= 0 && RowStart(tile, row) + ROW_BYTES <= size; }

// The tile byte at `cell` of the nametable; 0 off the buffer.
int TileAt(std::span<const uint8_t> nametables, int nametable, int64_t cell)
{
    // Worked out in signed 64 bits, so a negative position is caught by the test below instead of
    // wrapping round. The test is against the whole buffer, not the single nametable.
    const int64_t at = int64_t{nes::NAMETABLE_BYTES} * nametable + cell;
    return at >= 0 && at < static_cast<int64_t>(nametables.size()) ? nametables[static_cast<size_t>(at)] : 0;
}

// Fewer than two cells of the nametable show the tile.
bool Unique(std::span<const uint8_t> nametables, int nametable, int tile)
{
    const int start = nametable::NametableStart(nametables, nametable);
    const std::span<const uint8_t> table
        = start < 0 ? std::span<const uint8_t>() : nametables.subspan(size_t(start), nes::NAMETABLE_BYTES);
    return chr::Occurrences(table, tile) < 2;
}

// Rebuilds the page's lists after a tile was taken; the next free tile comes from the new list.
void FindFreeTilesAgain(PageFreeTiles& freeTiles, PageWrites& writes)
{
    // Callers run this after WriteTile, so the search follows the new pixels and not the old ones.
    writes.lists = chr::FindFreeTiles(freeTiles.search);
    freeTiles.free = writes.lists->free;
}

// Returns OAM_ENTRIES when all entries are used, so callers must test the result before indexing
// with it.
int FirstUnused(const std::array<bool, nes::OAM_ENTRIES>& used)
{
    return static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
}

void WriteEntry(std::span<uint8_t> oam, int entry, const Cell& cell, int tile, int palette)
{
    if (oam.size() < size_t{nes::OAM_BYTES})
        return;
    const size_t at = size_t(nes::OAM_ENTRY_BYTES) * size_t(entry);
    oam[at + nes::OAM_Y] = static_cast<uint8_t>(cell.row * nes::TILE_SIZE);
    oam[at + nes::OAM_TILE] = static_cast<uint8_t>(tile);
    // The whole attribute byte is replaced, so the flip and priority bits of an existing sprite
    // are cleared.
    oam[at + nes::OAM_ATTRIBUTES] = static_cast<uint8_t>(palette % 4);
    oam[at + nes::OAM_X] = static_cast<uint8_t>(cell.column * nes::TILE_SIZE);
}

void ParkBlankSprites(SpriteCanvas& canvas, SpriteWrites& writes)
{
    if (canvas.oam.size() < size_t{nes::OAM_BYTES})
        return;
    const oam::BlankSweep sweep = oam::ParkBlankSprites(oam::Oam(canvas.oam.data(), nes::OAM_BYTES),
        canvas.pages[0], canvas.pages[1], false, canvas.upperBank, canvas.selection);
    // The used flags are taken over even when nothing was blank; the selection changes only if
    // something was.
    std::transform(sweep.used.begin(), sweep.used.end(), canvas.used.begin(), [](int used) { return used != 0; });
    if (sweep.anyBlank) {
        canvas.selection = sweep.selection;
        writes.selectionChanged = true;
    }
}

}  // namespace

TilePixels ReadTile(std::span<const uint8_t> page, int tile)
{
    // Starts as zeros, so rows that don't fit in the buffer read as black.
    TilePixels pixels{};
    for (int row = 0; row < nes::TILE_SIZE; ++row)
        if (HoldsRow(page.size(), tile, row))
            std::copy_n(page.begin() + std::ptrdiff_t(RowStart(tile, row)), ROW_BYTES,
                pixels.begin() + std::ptrdiff_t(size_t(row) * ROW_BYTES));
    return pixels;
}

void WriteTile(std::span<uint8_t> page, int tile, const TilePixels& pixels)
{
    for (int row = 0; row < nes::TILE_SIZE; ++row)
        if (HoldsRow(page.size(), tile, row))
            std::copy_n(pixels.begin() + std::ptrdiff_t(size_t(row) * ROW_BYTES), ROW_BYTES,
                page.begin() + std::ptrdiff_t(RowStart(tile, row)));
}

bool BlankTile(const TilePixels& pixels)
{
    // Alpha is ignored: a tile counts as blank when red, green and blue are 0 throughout.
    for (size_t at = 0; at < pixels.size(); at += 4)
        if (pixels[at] != 0 || pixels[at + 1] != 0 || pixels[at + 2] != 0)
            return false;
    return true;
}

PageWrites PaintNametableCells(NametableCanvas& canvas, std::span<const Cell> cells, const BrushPicture& stamp)
{
    PageWrites writes;
    for (const Cell& cell : cells) {
        const int shown = TileAt(canvas.nametables, canvas.nametable,
            nametable::CellOfPixel(cell.column * nes::TILE_SIZE, cell.row * nes::TILE_SIZE));
        int target = shown;
        bool newTile = false;
        // In free drawing, a tile shown by two or more cells isn't painted over, since that would
        // alter the other cells too. A free tile takes the result instead.
        if (canvas.freeDraw && !Unique(canvas.nametables, canvas.nametable, shown)) {
            target = chr::FirstFreeTile(canvas.freeTiles.free, false);
            // With no free tile left the cell is skipped entirely, its attribute included.
            if (target >= NO_TILE)
                continue;
            newTile = true;
        }
        // Read from the tile shown, even when the result goes to a new one, so the new tile starts
        // as a copy of the old picture.
        TilePixels pixels = ReadTile(canvas.page, shown);
        const bool changed = CompositeCell(
            pixels, stamp.pixels, stamp.width, stamp.height, nes::TILE_SIZE * cell.i, nes::TILE_SIZE * cell.j);
        // If the stamp changes nothing or pixels are switched off, the nametable keeps its tile
        // and the free one isn't used up; the attribute below is still set.
        if (changed && canvas.drawPixels) {
            if (newTile)
                nametable::SetTile(canvas.nametables, canvas.nametable, cell.column, cell.row, target);
            WriteTile(canvas.page, target, pixels);
            writes.written.Add(target);
            if (canvas.freeDraw)
                FindFreeTilesAgain(canvas.freeTiles, writes);
        }
        if (canvas.drawAttributes)
            nametable::SetAttribute(
                canvas.nametables, canvas.nametable, nes::NametableCell(cell.column, cell.row), canvas.palette);
    }
    return writes;
}

SpriteWrites PaintSpriteCells(SpriteCanvas& canvas, std::span<const Cell> cells, const BrushPicture& stamp)
{
    SpriteWrites writes;
    const std::span<uint8_t> page = canvas.pages[size_t(canvas.page)];
    for (size_t k = 0; k < cells.size(); ++k) {
        const Cell& cell = cells[k];
        // The grid runs parallel to `cells` by index; a position past its end counts as having no
        // sprite.
        const std::optional<GridSprite> found = k < canvas.grid.size() ? canvas.grid[k] : std::nullopt;
        int entry = nes::OAM_ENTRIES, tile = NO_TILE;
        if (found) {
            entry = found->entry;
            tile = found->tile;
        } else {
            entry = FirstUnused(canvas.used);
            if (entry < nes::OAM_ENTRIES)
                tile = chr::FirstFreeTile(canvas.freeTiles.free, false);
        }
        if (entry < 0 || entry >= nes::OAM_ENTRIES || tile >= NO_TILE)
            continue;
        TilePixels pixels = ReadTile(page, tile);
        // NES sprites appear one scanline below their OAM Y, and WriteEntry stores the cell's top
        // row there, so the stamp is read one row further down.
        const bool changed = CompositeCell(
            pixels, stamp.pixels, stamp.width, stamp.height, nes::TILE_SIZE * cell.i, nes::TILE_SIZE * cell.j + 1);
        // A new sprite the brush leaves blank would be hidden again at once: none is placed.
        if (!found && !changed)
            continue;
        WriteEntry(canvas.oam, entry, cell, tile, canvas.palette);
        WriteTile(page, tile, pixels);
        writes.page.written.Add(tile);
        // Must come before the sweep below, which replaces all the used flags with its own result.
        canvas.used[size_t(entry)] = true;
        writes.painted.push_back({entry, cell.column, cell.row, tile});
        if (!found)
            FindFreeTilesAgain(canvas.freeTiles, writes.page);
        if (BlankTile(pixels))
            ParkBlankSprites(canvas, writes);
    }
    return writes;
}

}  // namespace qor::tools
