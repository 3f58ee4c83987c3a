/*
 * Turns sprite memory into a list of row runs to copy from the picker image. With a limit, a first
 * pass walks the scanlines in OAM order and marks the rows that survive in one bit mask per
 * sprite; a second pass walks the sprites backwards and turns each mask into draws. The layer is
 * tested in the second pass, because sprites of the other layer use up the limit too.
 */
#include "oam/kernels/SpriteImagesModel.h"

#include <array>

namespace qor::oam {

namespace {

bool InLayer(const Entry& entry, int layer)
{
    return ((entry.attributes & BEHIND_BIT) != 0) == (layer == LAYER_BEHIND);
}

}  // namespace

Cell PickerCell(int sprite, int height)
{
    return {SPRITE_WIDTH * (sprite % PICKER_COLUMNS), height * (sprite / PICKER_COLUMNS)};
}

std::vector<SpriteDraw> LayerDraws(ConstOam oam, bool tall, int limit, int layer)
{
    const int height = tall ? 2 * nes::TILE_SIZE : nes::TILE_SIZE;
    std::vector<SpriteDraw> draws;
    if (limit == 0) {
        for (int sprite = nes::OAM_ENTRIES - 1; sprite >= 0; --sprite) {
            const Entry entry = EntryAt(oam, sprite);
            if (InLayer(entry, layer))
                draws.push_back({sprite, entry.x, entry.y, 0, height});
        }
        return draws;
    }
    // kept[sprite] bit r: row r survives the scanline limit.
    std::array<uint32_t, nes::OAM_ENTRIES> kept{};
    for (int line = 0; line < nes::SCREEN_HEIGHT; ++line) {
        int count = 0;
        for (int sprite = 0; sprite < nes::OAM_ENTRIES && count < limit; ++sprite) {
            const int y = oam[static_cast<size_t>(FieldOffset(sprite, nes::OAM_Y))];
            if (y <= line && line < y + height) {
                // line - y is at most 15, so a tall sprite's rows fit the 32 bits. Rows past the
                // last scanline are not visited and stay 0: Y 236 keeps rows 0 to 3.
                kept[static_cast<size_t>(sprite)] |= 1u << (line - y);
                ++count;
            }
        }
    }
    for (int sprite = nes::OAM_ENTRIES - 1; sprite >= 0; --sprite) {
        const Entry entry = EntryAt(oam, sprite);
        if (!InLayer(entry, layer))
            continue;
        const uint32_t rows = kept[static_cast<size_t>(sprite)];
        for (int row = 0; row < height;) {
            if ((rows >> row & 1u) == 0) {
                ++row;
                continue;
            }
            // Each run of set bits becomes one draw: rows 0, 1 and 4 to 7 give (first 0, 2 rows)
            // and (first 4, 4 rows).
            const int first = row;
            while (row < height && (rows >> row & 1u) != 0)
                ++row;
            draws.push_back({sprite, entry.x, entry.y, first, row - first});
        }
    }
    return draws;
}

}  // namespace qor::oam
