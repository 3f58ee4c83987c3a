// The nametable tile selection as a sprite, the drag image of the nametable's tile swapper.

#include "document/Nes.h"
#include "base/Controller.h"
#include "document/Tools.h"

// (): a new sprite of the selected cells in the four-nametable picture's grey levels; the caller
// deletes it.
KRL_SCRIPT(SpriteFromSelectedNamTiles)
{
    constexpr int TILE = qor::nes::TILE_SIZE;
    const int nametable = g.active_nam();
    const int x = (nametable & 1) * qor::nes::SCREEN_WIDTH + TILE * g.namsell();
    const int y = (nametable / 2) * qor::nes::SCREEN_HEIGHT + TILE * g.namselu();
    result = krl::sprite_create_from_surface(
        g.fournamssurf(), x, y, TILE * g.namselw(), TILE * g.namselh(), false, false, 0, 0);
}
