// The tile number stored at a pixel of the nametable being edited.

#include "nametable/Nametable.h"
#include "shell/Controller.h"

namespace {

constexpr int TILE_SIZE = 8;
constexpr int CELLS_PER_ROW = 32;

}  // namespace

// Nothing is checked: an offset outside the nametable buffer reads 0, as the buffer read gives it.
krl::Value NamTileAt(const krl::Value& x, const krl::Value& y)
{
    const krl::Value cell = krl::Div(x, TILE_SIZE) + krl::Div(y, TILE_SIZE) * CELLS_PER_ROW;
    return krl::buffer_peek(g.buffer_nam_nes(), g.ppu_size_nam() * g.active_nam() + cell, buffer_u8);
}
