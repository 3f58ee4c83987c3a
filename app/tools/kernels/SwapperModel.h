#pragma once
// The tile drags' drops: which CHR tiles trade places and how the nametables and sprites follow them,
// the page's pixels after the trade, and the nametable block moved with its palettes, the cells it
// covers going into the places it left.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qor::tools {

// A layout cell of the CHR view, or a size in cells (rows counted in 8-pixel rows).
struct ChrCell {
    int column = 0, row = 0;
};

struct ChrOrder {
    bool pairs = false;      // 8x16 order: a cell is a whole pair, rows advance by 2
    bool upperPage = false;  // the page bit of 8x16 codes
};

// One CHR drop: the dragged and landed-on tiles pair by pair (cells off the page left out), the
// tiles only one side holds, the old-to-new list both the pixels and the remap follow, and the
// new selection's two corner tiles.
struct ChrSwap {
    std::vector<int> a, b, sourceOnly, targetOnly, from, to;
    int width = 0, height = 0;
    std::array<int, 2> selection{-1, -1};
};

// The drop of block `a` (its tiles in row order), `size` cells, with its top-left on `anchor`.
ChrSwap ChrSwapPlan(std::vector<int> a, ChrCell anchor, ChrCell size, ChrOrder order);

// The view-order page (128 x 128 RGBA) after the drop: the block from `source` drawn at the anchor,
// clipped to the page, and each pushed-out tile's old pixels in the place a dragged tile left.
std::vector<uint8_t> ChrSwapPixels(
    std::span<const uint8_t> page, ChrCell source, ChrCell size, ChrCell anchor, const ChrSwap& swap, bool pairs);

// Each byte equal to an entry of `from` becomes the matching `to` entry, the first match only, so
// chains do not cascade.
void RemapFirstMatch(std::span<uint8_t> bytes, std::span<const int> from, std::span<const int> to);
// The same for 8x8 tile bytes when `from` and `to` name 8x16 pairs: either tile of a moved pair
// follows to the same tile of its new pair.
void RemapPairTiles(std::span<uint8_t> bytes, std::span<const int> from, std::span<const int> to);

// A nametable block: its cells (column + 32 x row) in row order, and its size in cells.
struct NamBlock {
    std::vector<int> cells;
    int width = 0, height = 0;
};

struct NamSwapResult {
    std::vector<int> a, b, sourceOnly, targetOnly;
    std::vector<uint8_t> tiles, attrs;  // all 960 cells, tile numbers and sub-palettes
    int width = 0, height = 0;          // the block as far as it moved
};

// The drop of `block` with its top-left on cell (column, row): read from the 960-cell snapshots
// only, moved cells first, freed cells after, each quadrant taking a whole quadrant's palettes.
// None when the drop cell lies off the nametable.
std::optional<NamSwapResult> NamSwap(
    std::span<const uint8_t> tiles, std::span<const uint8_t> attrs, const NamBlock& block, int column, int row);

}  // namespace qor::tools
