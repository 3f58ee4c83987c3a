// The pencil's sprite grid: which aligned sprite of one palette fills each tile cell of the screen.

#include "oam/kernels/OamModel.h"

namespace qor::oam {

namespace {

constexpr int FIRST_SPRITE_PALETTE = nes::BACKGROUND_SUBPALETTES;

}  // namespace

SpriteGridCells SpritesGrid(ConstOam oam, int palette, int step)
{
    SpriteGridCells grid{{}, false};
    for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry) {
        const Entry sprite = EntryAt(oam, entry);
        // The whole byte is compared: a flipped, mirrored or background sprite is never a cell.
        if (!OnScreen(sprite.y) || sprite.attributes != palette - FIRST_SPRITE_PALETTE)
            continue;
        if (step <= 0 || sprite.x % SPRITE_WIDTH != 0 || sprite.y % step != 0) {
            grid.misaligned = true;
            return grid;
        }
        grid.cells.push_back({sprite.x / SPRITE_WIDTH, sprite.y / step, entry, sprite.tile, sprite.attributes});
    }
    return grid;
}

}  // namespace qor::oam
