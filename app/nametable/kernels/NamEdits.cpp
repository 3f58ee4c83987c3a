/*
 * Edits nametable bytes and the RGBA working copy of a CHR page in place, through spans the caller
 * owns. A pixel deletion runs in three stages: PlanDeletion turns the selection into a box of
 * whole tiles, DeletionBlocks finds the tile under each block of it, and DeleteBlockPixels
 * repaints the selected pixels of one such tile. The random edits take their numbers from the
 * caller's function, so the same sequence gives the same content. A nametable without a valid
 * start or a page copy that is too small is left unchanged.
 */
#include "nametable/kernels/NamEdits.h"

#include <cmath>

#include "chr/kernels/ViewOrder.h"
#include "document/Nes.h"
#include "nametable/kernels/NametableModel.h"

namespace qor::nametable {
namespace {

constexpr int T = nes::TILE_SIZE;
constexpr int ROW_BYTES = nes::PAGE_SIZE * 4;
// Four bytes a pixel: a page 128 pixels wide has rows of 512 bytes, and 128 rows make 65536.
constexpr size_t PAGE_COPY_BYTES = static_cast<size_t>(nes::PAGE_SIZE) * ROW_BYTES;

// Whole tiles up from a box side whose remainder counts (above 0.5, as the rule reads).
int WholeTiles(int side) { return side % T > 0 ? (side / T + 1) * T : side; }

// Writes three colour bytes and an opaque alpha at byte offset `at`. There is no range check here:
// the callers test the page's size first and keep the pixel on the page.
void PutPixel(std::span<uint8_t> page, size_t at, int grey, int green, int blue)
{
    page[at] = static_cast<uint8_t>(grey);
    page[at + 1] = static_cast<uint8_t>(green);
    page[at + 2] = static_cast<uint8_t>(blue);
    page[at + 3] = 255;
}

}  // namespace

void ClearNametable(std::span<uint8_t> nametables, int nametable, int tile)
{
    const int start = NametableStart(nametables, nametable);
    if (start < 0)
        return;
    for (int at = 0; at < nes::NAMETABLE_BYTES; ++at)
        nametables[static_cast<size_t>(start + at)] = static_cast<uint8_t>(tile);
}

void DeleteCells(
    std::span<uint8_t> nametables, int nametable, const CellRect& rect, int tile, bool attributes, int palette)
{
    for (int row = rect.up; row < rect.down; ++row) {
        for (int column = rect.left; column < rect.right; ++column)
            SetTile(nametables, nametable, column, row, tile);
    }
    if (!attributes)
        return;
    // A quadrant covers 2 x 2 cells, so a rectangle that touches just one of them still changes
    // the palette of all four.
    for (int row = rect.up; row < rect.down; ++row) {
        for (int column = rect.left; column < rect.right; ++column)
            SetAttribute(nametables, nametable, nes::NametableCell(column, row), palette);
    }
}

std::optional<DeletionBox> PlanDeletion(int left, int up, int right, int down, bool onNametable)
{
    // Negative starts are refused because integer division rounds towards zero: -3 / 8 is 0, which
    // would put the selection in the first tile.
    if (right <= left || down <= up || left < 0 || up < 0)
        return std::nullopt;
    DeletionBox box{};
    box.tx = left / T;
    // The nametable's row is already multiplied by 32, so DeletionBlocks can add it straight to a
    // column: y 10 is tile row 1 and gives 32.
    box.r0 = onNametable ? (up / T) * nes::NAMETABLE_COLUMNS : up / T;
    box.ox = left - box.tx * T;
    box.oy = up - (up / T) * T;
    box.w = right - left;
    box.h = down - up;
    // The offset counts towards the size: ox 3 and w 10 reach 13, which rounds up to 16, while a
    // side of exactly 8 stays 8.
    box.bw = WholeTiles(box.ox + box.w);
    box.bh = WholeTiles(box.oy + box.h);
    return box;
}

std::vector<DeletionBlock> DeletionBlocks(
    const DeletionBox& box, std::span<const uint8_t> nametable, bool onNametable, bool view8x16)
{
    std::vector<DeletionBlock> blocks;
    for (int j = 0; j < box.bh / T; ++j) {
        for (int i = 0; i < box.bw / T; ++i) {
            if (onNametable) {
                const int cell = box.tx + i + box.r0 + j * nes::NAMETABLE_COLUMNS;
                // The limit of 960 tiles keeps attribute bytes from being read as tile numbers;
                // the size test covers a shorter span.
                if (cell < nes::NAMETABLE_TILES && static_cast<size_t>(cell) < nametable.size())
                    blocks.push_back({i, j, cell, nametable[static_cast<size_t>(cell)]});
                continue;
            }
            const int column = box.tx + i;
            const int row = box.r0 + j;
            if (column < nes::PAGE_COLUMNS && row < nes::PAGE_ROWS)
                blocks.push_back({i, j, -1, view8x16 ? nes::TileAt8x16(column, row) : nes::TileAt(column, row)});
        }
    }
    return blocks;
}

void DeleteBlockPixels(std::span<uint8_t> page, const DeletionBox& box, const DeletionBlock& block, int colour)
{
    if (page.size() < PAGE_COPY_BYTES || block.tile < 0 || block.tile >= nes::PAGE_TILES)
        return;
    const int sx = nes::TileColumn(block.tile) * T;
    const int sy = nes::TileRow(block.tile) * T;
    for (int y = 0; y < T; ++y) {
        for (int x = 0; x < T; ++x) {
            const int bx = block.i * T + x;
            const int by = block.j * T + y;
            // Tested in box coordinates, so a selection can cross blocks: with ox 3 and w 10 the
            // box columns 3 to 12 change, which are x 3-7 of block 0 and x 0-4 of block 1.
            if (bx < box.ox || bx >= box.ox + box.w || by < box.oy || by >= box.oy + box.h)
                continue;
            // The lowest byte of the colour is stored first: 0x0A141E is written as 30, 20, 10.
            PutPixel(page, static_cast<size_t>((sy + y) * ROW_BYTES + (sx + x) * 4), colour & 0xFF,
                (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        }
    }
}

void FillNametable(std::span<uint8_t> nametables, int nametable, const FillChoice& fill)
{
    const int start = NametableStart(nametables, nametable);
    if (start < 0)
        return;
    if (fill.selection) {
        const CellRect& s = *fill.selection;
        // Right and down are included here, unlike in DeleteCells: {2, 1, 3, 1} covers the two
        // cells 34 and 35.
        for (int row = s.up; row <= s.down; ++row) {
            for (int column = s.left; column <= s.right; ++column) {
                if (fill.tiles)
                    SetTile(nametables, nametable, column, row, fill.tile);
                if (fill.attributes)
                    SetAttribute(nametables, nametable, nes::NametableCell(column, row), fill.palette);
            }
        }
        return;
    }
    for (int cell = 0; cell < nes::NAMETABLE_TILES; ++cell) {
        if (fill.tiles)
            nametables[static_cast<size_t>(start + cell)] = static_cast<uint8_t>(fill.tile);
    }
    // Goes by tile cells, not by attribute bytes, because the last eight bytes also cover rows 30
    // and 31. Only their upper quadrants change: 0xAA filled with palette 1 becomes 0xA5.
    for (int cell = 0; cell < nes::NAMETABLE_TILES && fill.attributes; ++cell)
        SetAttribute(nametables, nametable, cell, fill.palette);
}

int LastDrawnTile(std::span<const uint8_t> blankList)
{
    int tile = static_cast<int>(blankList.size()) - 1;
    if (tile < 0)
        return nes::PAGE_TILES - 1;
    // Stops at 0 without reading that entry, so a list with all tiles blank and one with only tile
    // 0 drawn both give 0.
    while (tile > 0 && blankList[static_cast<size_t>(tile)] != 0)
        --tile;
    return tile;
}

void RandomNametable(
    std::span<uint8_t> nametables, int nametable, int lastTile, bool tiles, bool attributes, const RandomRange& random)
{
    const int start = NametableStart(nametables, nametable);
    if (start < 0)
        return;
    // The tiles take their numbers before the attributes do; swapping the loops would change the
    // result for a given random sequence.
    for (int cell = 0; cell < nes::NAMETABLE_TILES && tiles; ++cell)
        nametables[static_cast<size_t>(start + cell)] = static_cast<uint8_t>(random(0, lastTile));
    for (int at = 0; at < nes::ATTRIBUTE_BYTES && attributes; ++at)
        nametables[static_cast<size_t>(start + nes::ATTRIBUTE_OFFSET + at)] = static_cast<uint8_t>(random(0, 255));
}

void RandomPage(std::span<uint8_t> page, const PixelRect& rect, const std::array<int, 4>& greys, bool view8x16,
    const RandomRange& random)
{
    if (page.size() < PAGE_COPY_BYTES)
        return;
    for (int y = rect.up; y < rect.down; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // Drawn before the bounds test, so a pixel off the page uses up a number too and the
            // later pixels keep theirs. The mask holds the index to 0-3 whatever `random` returns.
            const int grey = greys[static_cast<size_t>(random(0, 3) & 3)];
            if (x < 0 || y < 0 || x >= nes::PAGE_SIZE || y >= nes::PAGE_SIZE)
                continue;
            const auto at = static_cast<size_t>(chr::WorkingCopyOffset(x, y, view8x16));
            PutPixel(page, at, grey, grey, grey);
        }
    }
}

void FillFlood(const FloodGrid& grid, const FloodFill& fill, double x, double y, double& counter, const FloodLog& log)
{
    auto note = [&](FloodStep step, double at_x, double at_y) {
        if (log)
            log(step, at_x, at_y, counter);
    };
    // Colours are doubles, so they are compared with a small tolerance.
    auto same = [](double a, double b) { return std::fabs(a - b) < 0.00001; };
    // Each entry is a call still to make; a repainted cell pushes its four tries, the last first, so
    // that the left one and all it reaches run before the right one is looked at.
    struct Call {
        double x, y;
        FloodStep tried;
    };
    // The first entry carries Visit, meaning no neighbour's try led to it, so no try is logged for
    // it.
    std::vector<Call> stack{{x, y, FloodStep::Visit}};
    while (!stack.empty()) {
        const Call call = stack.back();
        stack.pop_back();
        if (call.tried != FloodStep::Visit)
            note(call.tried, call.x, call.y);
        note(FloodStep::Visit, call.x, call.y);
        // Written as a negated "inside" test so that a NaN coordinate also counts as out of bounds
        // and never reaches the integer casts below.
        if (!(call.x >= 0 && call.x <= fill.boundX && call.y >= 0 && call.y <= fill.boundY)) {
            note(FloodStep::OutOfBounds, call.x, call.y);
            continue;
        }
        const auto cx = static_cast<int64_t>(call.x);
        const auto cy = static_cast<int64_t>(call.y);
        // The bounds are inclusive and may be larger than the grid: with boundX 256 and a width of
        // 256, x 256 passes the test above and is caught here.
        const bool inGrid
            = cx < grid.width && cy < grid.height && static_cast<size_t>(cy * grid.width + cx) < grid.colours.size();
        const size_t at = inGrid ? static_cast<size_t>(cy * grid.width + cx) : 0;
        // The colour is read when the entry is popped, so a cell pushed by several neighbours is
        // repainted once. The replacement test is needed when both colours are equal: a repainted
        // cell would otherwise match again and be repainted until the cap.
        if (!inGrid || !same(grid.colours[at], fill.previous) || same(grid.colours[at], fill.replacement)) {
            note(FloodStep::NotPrevious, call.x, call.y);
            continue;
        }
        grid.colours[at] = fill.replacement;
        if (at < grid.mask.size())
            grid.mask[at] = 1;
        note(FloodStep::Repaint, call.x, call.y);
        counter += 1;
        // Tested after the repaint, so the cell that passes the cap is still painted and counted.
        // Only its own neighbours are dropped; entries already on the stack are still handled.
        if (counter > fill.cap) {
            note(FloodStep::Overflow, call.x, call.y);
            continue;
        }
        stack.push_back({call.x, call.y + 1, FloodStep::TryBelow});
        stack.push_back({call.x, call.y - 1, FloodStep::TryAbove});
        stack.push_back({call.x + 1, call.y, FloodStep::TryRight});
        stack.push_back({call.x - 1, call.y, FloodStep::TryLeft});
    }
}

}  // namespace qor::nametable
