// The tile number stored at a pixel of the nametable being edited.

#include "nametable/Nametable.h"
#include "nametable/kernels/Cells.h"
#include "shell/Controller.h"

// Nothing is checked: an offset outside the nametable buffer reads 0, as the buffer read gives it.
krl::Value NamTileAt(const krl::Value& x, const krl::Value& y)
{
    const auto cell = static_cast<double>(qor::nametable::CellOfPixel(x.Int(), y.Int()));
    return krl::buffer_peek(g.buffer_nam_nes(), krl::Value(g.ppu_size_nam() * g.active_nam()) + cell, buffer_u8);
}
