/*
 * Copies a tile between a page buffer and a packed block row by row, since its rows lie a page
 * width apart.
 */
#include "tools/PageTiles.h"

#include <algorithm>

#include "base/Shell.h"

namespace qor::tools {
namespace {

constexpr int PAGE_SIDE = 128;
constexpr int ROW_BYTES = 8 * 4;

// Byte offset: tile 17, row 2 gives (10 * 128 + 8) * 4 = 5152. Tiles run 0 to 255; 256 would start
// at 65536, the page's end.
int RowStart(int tile, int row) { return ((tile / 16 * 8 + row) * PAGE_SIDE + tile % 16 * 8) * 4; }

}  // namespace

TilePixels ReadTile(const krl::BufferBytes& page, int tile)
{
    TilePixels pixels{};
    for (int row = 0; row < 8; ++row) {
        const auto line = page.Span(RowStart(tile, row), ROW_BYTES);
        std::copy(line.begin(), line.end(), pixels.begin() + row * ROW_BYTES);
    }
    return pixels;
}

void WriteTile(krl::BufferBytes& page, int tile, const TilePixels& pixels)
{
    for (int row = 0; row < 8; ++row) {
        const auto line = page.Span(RowStart(tile, row), ROW_BYTES);
        std::copy(pixels.begin() + row * ROW_BYTES, pixels.begin() + (row + 1) * ROW_BYTES, line.begin());
    }
}

}  // namespace qor::tools
