// The sprite coverage grid of the NES screen: per pixel the sprite drawn there, -1 for none.

#include "document/Nes.h"
#include "oam/Oam.h"
#include "shell/Controller.h"

namespace {

constexpr int NO_SPRITE = -1;

}  // namespace

// Indexed [x][y].
KRL_SCRIPT(InitSpritesGrid)
{
    krl::Value grid;
    for (int x = 0; x < qor::nes::SCREEN_WIDTH; ++x) {
        krl::Value column;
        for (int y = 0; y < qor::nes::SCREEN_HEIGHT; ++y)
            column.SetAt(y, NO_SPRITE);
        grid.SetAt(x, column);
    }
    g.set_spritesgrid(grid);
}
