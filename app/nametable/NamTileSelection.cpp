// The nametable tile selection (two corner cells) as bounds in cells and the list of the tiles
// stored in the selected cells of the active nametable (qor::nametable::SelectCells); corners off
// the nametable select nothing. It names the controller's variables itself, so an instance of any
// object may call it.

#include "document/Nes.h"
#include "nametable/kernels/Cells.h"
#include "base/Controller.h"
#include "base/Table.h"
#include "shell/kernels/MouseContexts.h"
#include "document/Tools.h"

namespace {

}  // namespace

KRL_SCRIPT(GetAllSelectedNamTiles)
{
    g.set_allselectednamtiles(krl::Value::Array());
    if (g.namtileselection(0) == -1 || g.namtileselection(1) == -1)
        return;
    const krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
    const int base = g.ppu_size_nam() * g.active_nam();
    const std::optional<qor::document::CellSelection> selection
        = qor::nametable::SelectCells(g.namtileselection(0).Int(), g.namtileselection(1).Int(),
            g.namtileselection(2).Int(), g.namtileselection(3).Int(), nametables.Span(base, qor::nes::NAMETABLE_BYTES));
    if (!selection)
        return;
    g.set_namsell(selection->left);
    g.set_namselu(selection->up);
    g.set_namselr(selection->right);
    g.set_namseld(selection->down);
    g.set_namselw(selection->Width());
    g.set_namselh(selection->Height());
    const krl::Value tiles = qor::TableOf(selection->tiles);
    g.set_allselectednamtiles(tiles);
    if (g.lastcontextselection() == qor::context::NAMETABLE)
        g.set_stamptiles(tiles);
}
