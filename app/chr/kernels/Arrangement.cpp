// The 8x16 arrangement as a permutation of tiles.

#include "chr/kernels/Arrangement.h"

#include <algorithm>

#include "chr/kernels/PageConvert.h"
#include "chr/kernels/TileOrder.h"

namespace qor::chr {

namespace {

constexpr int TILE_ROW_BYTES = nes::TILE_SIZE * WORKING_PIXEL_BYTES;

// The byte of an image where the top-left pixel of cell `cell` starts.
constexpr int CellStart(int cell)
{
    return nes::TileRow(cell) * nes::TILE_SIZE * WORKING_ROW_BYTES + nes::TileColumn(cell) * TILE_ROW_BYTES;
}

bool Fits(std::span<const uint8_t> from, std::span<uint8_t> to, int bytes)
{
    return from.size() >= static_cast<size_t>(bytes) && to.size() >= static_cast<size_t>(bytes);
}

// Copies, for every cell k of the arrangement, tile CellTile8x16(k): into cell k when arranging,
// out of it when not.
template <typename CopyTile>
void EachPair(CopyTile copy)
{
    for (int cell = 0; cell < nes::PAGE_TILES; ++cell)
        copy(CellTile8x16(cell), cell);
}

void CopyTileBytes(std::span<const uint8_t> from, int fromTile, std::span<uint8_t> to, int toTile)
{
    std::copy_n(from.begin() + fromTile * nes::TILE_BYTES, nes::TILE_BYTES, to.begin() + toTile * nes::TILE_BYTES);
}

void CopyTilePixels(std::span<const uint8_t> from, int fromCell, std::span<uint8_t> to, int toCell)
{
    for (int row = 0; row < nes::TILE_SIZE; ++row) {
        std::copy_n(from.begin() + CellStart(fromCell) + row * WORKING_ROW_BYTES, TILE_ROW_BYTES,
            to.begin() + CellStart(toCell) + row * WORKING_ROW_BYTES);
    }
}

}  // namespace

void Arrange8x16(std::span<const uint8_t> page, std::span<uint8_t> arranged)
{
    if (Fits(page, arranged, nes::PAGE_BYTES))
        EachPair([&](int tile, int cell) { CopyTileBytes(page, tile, arranged, cell); });
}

void Unarrange8x16(std::span<const uint8_t> arranged, std::span<uint8_t> page)
{
    if (Fits(arranged, page, nes::PAGE_BYTES))
        EachPair([&](int tile, int cell) { CopyTileBytes(arranged, cell, page, tile); });
}

void Arrange8x16Image(std::span<const uint8_t> image, std::span<uint8_t> arranged)
{
    if (Fits(image, arranged, WORKING_PAGE_BYTES))
        EachPair([&](int tile, int cell) { CopyTilePixels(image, tile, arranged, cell); });
}

void Unarrange8x16Image(std::span<const uint8_t> arranged, std::span<uint8_t> image)
{
    if (Fits(arranged, image, WORKING_PAGE_BYTES))
        EachPair([&](int tile, int cell) { CopyTilePixels(arranged, cell, image, tile); });
}

}  // namespace qor::chr
