/*
 * Counts the tiles to find the background, then walks the cells in row order and writes an OAM
 * entry for each that differs. Slots left over after the walk become fillers.
 */
#include "formats/kernels/NamSprites.h"

namespace qor::formats {

namespace {

// Lies below the picture's 240 lines, so a filler is not seen.
constexpr uint8_t FILLER_Y = 255;

}  // namespace

uint8_t BackgroundTile(std::span<const uint8_t, nes::NAMETABLE_TILES> cells)
{
    std::array<int, 256> counts{};
    for (const uint8_t tile : cells)
        ++counts[tile];
    // Starting at 0 and replacing only on a strictly higher count keeps the lower of two equal
    // tiles.
    int best = 0;
    for (int value = 1; value < 256; ++value) {
        if (counts[value] > counts[best])
            best = value;
    }
    return static_cast<uint8_t>(best);
}

std::array<uint8_t, nes::OAM_BYTES> NametableAsSprites(std::span<const uint8_t, nes::NAMETABLE_BYTES> nametable)
{
    const auto cells = nametable.first<nes::NAMETABLE_TILES>();
    const uint8_t background = BackgroundTile(cells);
    std::array<uint8_t, nes::OAM_BYTES> oam{};
    int sprite = 0;
    const auto put = [&](uint8_t y, uint8_t tile, uint8_t attributes, uint8_t x) {
        // No bounds check here: each caller tests `sprite` against OAM_ENTRIES first.
        uint8_t* entry = oam.data() + sprite * nes::OAM_ENTRY_BYTES;
        entry[nes::OAM_Y] = y;
        entry[nes::OAM_TILE] = tile;
        entry[nes::OAM_ATTRIBUTES] = attributes;
        entry[nes::OAM_X] = x;
        ++sprite;
    };
    for (int row = 0; row < nes::NAMETABLE_ROWS && sprite < nes::OAM_ENTRIES; ++row) {
        for (int column = 0; column < nes::NAMETABLE_COLUMNS && sprite < nes::OAM_ENTRIES; ++column) {
            const uint8_t tile = cells[nes::NametableCell(column, row)];
            if (tile == background)
                continue;
            // One attribute byte serves 4 x 4 cells, with two bits for each 2 x 2 quadrant.
            const uint8_t attribute = nametable[nes::ATTRIBUTE_OFFSET + nes::AttributeByteOf(column, row)];
            const int palette = nes::QuadrantPalette(attribute, nes::QuadrantOf(column, row));
            // The largest positions, 29 x 8 = 232 and 31 x 8 = 248, still fit a byte. The palette
            // takes the low two attribute bits; the flip and priority bits stay 0.
            put(static_cast<uint8_t>(row * nes::TILE_SIZE), tile, static_cast<uint8_t>(palette),
                static_cast<uint8_t>(column * nes::TILE_SIZE));
        }
    }
    while (sprite < nes::OAM_ENTRIES)
        put(FILLER_Y, background, 0, 0);
    return oam;
}

}  // namespace qor::formats
