// The sprite coverage grid of the NES screen: per pixel the sprite drawn there, -1 for none.

#include "oam/Oam.h"
#include "shell/Controller.h"

namespace {

constexpr int SCREEN_WIDTH = 256;
constexpr int SCREEN_HEIGHT = 240;

}  // namespace

// Indexed [x][y].
KRL_SCRIPT(InitSpritesGrid)
{
    krl::Value grid;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        krl::Value column;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            column.SetAt(y, -1);
        grid.SetAt(x, column);
    }
    g.set_spritesgrid(grid);
}
