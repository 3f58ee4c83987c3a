/*
 * Works out what a dropped block of tiles does to its surroundings, for the CHR page and for a
 * nametable. Both planners walk the drop area, leave out cells past the right or lower edge, and
 * compare the dragged list with the landed-on list; tiles only the target held go to the places
 * only the source held. The CHR plan is then carried out by separate functions, one for the page's
 * pixels and two for bytes that name tiles, while the nametable drop returns its finished cells at
 * once. Results are built from unchanged input, so overlapping blocks cannot read what was just
 * written.
 */
#include "tools/kernels/SwapperModel.h"

#include <algorithm>

#include "chr/kernels/TileOrder.h"
#include "chr/kernels/ViewOrder.h"
#include "document/Nes.h"

namespace qor::tools {
namespace {

constexpr int LAST = nes::PAGE_COLUMNS - 1;
constexpr int PIXEL_BYTES = 4;
constexpr int PAGE_ROW_BYTES = nes::PAGE_SIZE * PIXEL_BYTES;

bool Holds(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Keeps the order of `from`. The planners pair the n-th entry of one such list with the n-th of
// the other, so the order decides which pushed-out tile goes where.
std::vector<int> Missing(const std::vector<int>& from, const std::vector<int>& other)
{
    std::vector<int> missing;
    for (const int value : from)
        if (!Holds(other, value))
            missing.push_back(value);
    return missing;
}

// Takes the value by copy, which matters because callers pass an element of the same list that is
// about to be erased.
void RemoveFirst(std::vector<int>& list, int value)
{
    const auto at = std::find(list.begin(), list.end(), value);
    if (at != list.end())
        list.erase(at);
}

ChrCell CellOf(int tile, bool pairs)
{
    // In pair order both codes of a pair are first reduced to the even one, so either leads to the
    // pair's upper cell.
    const int cell = pairs ? chr::TopCell8x16(tile - tile % 2) : tile;
    return {nes::TileColumn(cell), nes::TileRow(cell)};
}

// Copies a w x h pixel block of `from` to `to`, both 128 x 128, clipped to the page.
void CopyBlock(std::span<const uint8_t> from, int fx, int fy, std::vector<uint8_t>& to, int tx, int ty, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = fx + x, sy = fy + y, dx = tx + x, dy = ty + y;
            // Tests each pixel on both sides, so a block hanging over an edge loses just that part
            // and does not run on into the next pixel row.
            if (sx < 0 || sy < 0 || dx < 0 || dy < 0 || std::max({sx, sy, dx, dy}) >= nes::PAGE_SIZE)
                continue;
            std::copy_n(from.begin() + sy * PAGE_ROW_BYTES + sx * PIXEL_BYTES, PIXEL_BYTES,
                to.begin() + dy * PAGE_ROW_BYTES + dx * PIXEL_BYTES);
        }
}

int QuadrantCorner(int cell)
{
    const int column = cell % nes::NAMETABLE_COLUMNS, row = cell / nes::NAMETABLE_COLUMNS;
    // Rounds down to the even column and row: cell 35 is column 3, row 1, so its 2 x 2 quadrant
    // starts at cell 2.
    return nes::NametableCell(column - column % 2, row - row % 2);
}

}  // namespace

ChrSwap ChrSwapPlan(std::vector<int> a, ChrCell anchor, ChrCell size, ChrOrder order)
{
    ChrSwap swap;
    swap.width = size.column;
    swap.height = size.row;
    const int step = order.pairs ? 2 : 1;
    // Counts the cells kept so far and so indexes the next undecided entry of `a`. It stands still
    // when an entry is removed, because the later ones move down into its place. Dragging 13, 14,
    // 15 to column 14 keeps two, then removes a[2], which is 15.
    size_t i = 0;
    for (int r = 0; r < size.row; r += step)
        for (int c = 0; c < size.column; ++c) {
            int tx = anchor.column + c, ty = anchor.row + r;
            bool clipped = false;
            if (tx > LAST) {
                // Measured from the anchor, so each further clipped cell gives the same width: 15
                // - 14 + 1 = 2.
                swap.width = std::min(swap.width, LAST - anchor.column + 1);
                tx = LAST;
                clipped = true;
            }
            if (ty > LAST) {
                swap.height = std::min(swap.height, LAST - anchor.row + 1);
                ty = LAST;
                clipped = true;
            }
            if (!clipped) {
                swap.b.push_back(chr::ViewCellTile(tx, ty, order.pairs, order.upperPage));
                ++i;
            } else if (i < a.size()) {
                RemoveFirst(a, a[i]);
            }
        }
    // Only ever shortens `a`, so no zero entries are added that would pass for tile 0.
    a.resize(std::min(a.size(), swap.b.size()));
    swap.a = a;
    swap.sourceOnly = Missing(swap.a, swap.b);
    swap.targetOnly = Missing(swap.b, swap.a);
    // Moved tiles first, then the pushed-out ones into the freed places. With a = 0, 1, 2 and b =
    // 1, 2, 3 this gives 0, 1, 2, 3 to 1, 2, 3, 0, a closed exchange in which no tile is lost.
    swap.from = swap.a;
    swap.from.insert(swap.from.end(), swap.targetOnly.begin(), swap.targetOnly.end());
    swap.to = swap.b;
    swap.to.insert(swap.to.end(), swap.sourceOnly.begin(), swap.sourceOnly.end());
    const int first = chr::ViewCellTile(anchor.column, anchor.row, order.pairs, order.upperPage);
    // The last pair's upper cell lies two rows above the lower edge, hence height - 2. In 8x8
    // order the tile number follows directly: from 68, a 2 x 2 block ends at 68 + 1 + 16 = 85.
    const int far = order.pairs
        ? chr::ViewCellTile(anchor.column + swap.width - 1, anchor.row + swap.height - 2, true, order.upperPage)
        : first + (swap.width - 1) + (swap.height - 1) * nes::PAGE_COLUMNS;
    swap.selection = {first, far};
    return swap;
}

std::vector<uint8_t> ChrSwapPixels(
    std::span<const uint8_t> page, ChrCell source, ChrCell size, ChrCell anchor, const ChrSwap& swap, bool pairs)
{
    constexpr int T = nes::TILE_SIZE;
    std::vector<uint8_t> out(page.begin(), page.end());
    // Passes the full dragged size, not the clipped one in `swap`; CopyBlock cuts off what leaves
    // the page.
    CopyBlock(
        page, source.column * T, source.row * T, out, anchor.column * T, anchor.row * T, size.column * T, size.row * T);
    const int cellHeight = pairs ? 2 * T : T;
    // Reads the old page again, since the block just drawn may already cover these tiles in `out`.
    for (size_t k = 0; k < swap.targetOnly.size() && k < swap.sourceOnly.size(); ++k) {
        const ChrCell from = CellOf(swap.targetOnly[k], pairs), to = CellOf(swap.sourceOnly[k], pairs);
        CopyBlock(page, from.column * T, from.row * T, out, to.column * T, to.row * T, T, cellHeight);
    }
    return out;
}

void RemapFirstMatch(std::span<uint8_t> bytes, std::span<const int> from, std::span<const int> to)
{
    // Looks each byte up once by its old value. With 1 to 2 and 2 to 3 in the lists, a 1 ends as 2
    // and is not carried on to 3. `to` must be at least as long as `from`.
    for (uint8_t& byte : bytes) {
        const auto at = std::find(from.begin(), from.end(), int(byte));
        if (at != from.end())
            byte = static_cast<uint8_t>(to[static_cast<size_t>(at - from.begin())]);
    }
}

void RemapPairTiles(std::span<uint8_t> bytes, std::span<const int> from, std::span<const int> to)
{
    for (uint8_t& byte : bytes) {
        // Compares pairs by their even code and puts the byte's own low bit back afterwards: when
        // pair 4 moves to 0, byte 5 becomes 0 + 1 = 1.
        const int top = byte - byte % 2;
        const auto at = std::find_if(from.begin(), from.end(), [&](int code) { return code - code % 2 == top; });
        if (at == from.end())
            continue;
        const int target = to[static_cast<size_t>(at - from.begin())];
        byte = static_cast<uint8_t>(target - target % 2 + byte % 2);
    }
}

std::optional<NamSwapResult> NamSwap(
    std::span<const uint8_t> tiles, std::span<const uint8_t> attrs, const NamBlock& block, int column, int row)
{
    if (column < 0 || row < 0 || column >= nes::NAMETABLE_COLUMNS || row >= nes::NAMETABLE_ROWS)
        return std::nullopt;
    NamSwapResult result;
    result.a = block.cells;
    result.width = block.width;
    result.height = block.height;
    // Same counting as in ChrSwapPlan: cells 28 to 31 dropped at column 30 keep 28 and 29, then
    // a[2] is removed twice.
    size_t k = 0;
    for (int j = 0; j < block.height; ++j)
        for (int i = 0; i < block.width; ++i) {
            const int c = column + i, r = row + j;
            bool clipped = false;
            if (c >= nes::NAMETABLE_COLUMNS) {
                result.width = std::min(result.width, nes::NAMETABLE_COLUMNS - column);
                clipped = true;
            }
            if (r >= nes::NAMETABLE_ROWS) {
                result.height = std::min(result.height, nes::NAMETABLE_ROWS - row);
                clipped = true;
            }
            if (!clipped) {
                result.b.push_back(nes::NametableCell(c, r));
                ++k;
            } else if (k < result.a.size()) {
                RemoveFirst(result.a, result.a[k]);
            }
        }
    result.a.resize(std::min(result.a.size(), result.b.size()));
    result.sourceOnly = Missing(result.a, result.b);
    result.targetOnly = Missing(result.b, result.a);
    // Both spans must hold at least 960 entries. Cells no move touches keep these values.
    result.tiles.assign(tiles.begin(), tiles.begin() + nes::NAMETABLE_TILES);
    result.attrs.assign(attrs.begin(), attrs.begin() + nes::NAMETABLE_TILES);
    auto move = [&](int from, int to) {
        result.tiles[static_cast<size_t>(to)] = tiles[static_cast<size_t>(from)];
        const int qs = QuadrantCorner(from), qt = QuadrantCorner(to);
        // One tile moves but four palettes do, as a quadrant shares its palette. Columns and rows
        // are even in number, so the last corner, 926, plus 33 still ends at cell 959.
        for (const int d : {0, 1, nes::NAMETABLE_COLUMNS, nes::NAMETABLE_COLUMNS + 1})
            result.attrs[static_cast<size_t>(qt + d)] = attrs[static_cast<size_t>(qs + d)];
    };
    for (size_t n = 0; n < result.a.size(); ++n)
        move(result.a[n], result.b[n]);
    // Runs after the moved cells on purpose: where both write the same quadrant, the freed cell's
    // palettes are the ones that stay.
    for (size_t n = 0; n < result.targetOnly.size() && n < result.sourceOnly.size(); ++n)
        move(result.targetOnly[n], result.sourceOnly[n]);
    return result;
}

}  // namespace qor::tools
