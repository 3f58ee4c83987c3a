// The four-nametable picture, its palette map and overlay, walked cell by cell.

#include "nametable/kernels/FourNametables.h"

#include <algorithm>

#include "nametable/kernels/LookupTables.h"
#include "nametable/kernels/NametableModel.h"

namespace qor::nametable {

namespace {

constexpr int PAGE_ROW_BYTES = nes::PAGE_SIZE * RGBA;
constexpr int PICTURE_ROW_BYTES = PICTURE_WIDTH * RGBA;
constexpr int TILE_ROW_BYTES = nes::TILE_SIZE * RGBA;

}  // namespace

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

void DrawPicture(std::span<const uint8_t, nes::NAMETABLES_BYTES> nametables,
    std::span<const uint8_t, PAGE_RGBA_BYTES> page, std::span<uint8_t, PICTURE_BYTES> picture)
{
    for (int nametable = 0; nametable < nes::NAMETABLES; ++nametable) {
        const uint8_t* tiles = nametables.data() + nametable * nes::NAMETABLE_BYTES;
        for (int row = 0; row < nes::NAMETABLE_ROWS; ++row) {
            for (int column = 0; column < nes::NAMETABLE_COLUMNS; ++column) {
                const int tile = tiles[nes::NametableCell(column, row)];
                const uint8_t* from = page.data() + nes::TileRow(tile) * nes::TILE_SIZE * PAGE_ROW_BYTES
                    + nes::TileColumn(tile) * TILE_ROW_BYTES;
                uint8_t* to = picture.data() + PictureRow(nametable, row) * nes::TILE_SIZE * PICTURE_ROW_BYTES
                    + PictureColumn(nametable, column) * TILE_ROW_BYTES;
                for (int line = 0; line < nes::TILE_SIZE; ++line)
                    std::copy_n(from + line * PAGE_ROW_BYTES, TILE_ROW_BYTES, to + line * PICTURE_ROW_BYTES);
            }
        }
    }
}

void DrawOverlay(std::span<const uint8_t, PICTURE_CELLS> palettes, const std::array<uint32_t, 4>& greys,
    std::span<uint8_t, OVERLAY_BYTES> overlay)
{
    for (int cell = 0; cell < PICTURE_CELLS; ++cell) {
        const uint32_t colour = greys[palettes[static_cast<size_t>(cell)] & 3];
        uint8_t* pixel = overlay.data() + cell * RGBA;
        pixel[0] = static_cast<uint8_t>(colour & 0xFF);
        pixel[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
        pixel[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
        pixel[3] = 0xFF;
    }
}

}  // namespace qor::nametable
