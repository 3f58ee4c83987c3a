// The CHR tile selection (two corner tiles) as bounds and the list of the selected tiles
// (qor::chr::SelectTiles); corners off the page select nothing.

#include "chr/kernels/TileSelection.h"
#include "chr/Chr.h"
#include "base/Controller.h"
#include "base/Table.h"
#include "shell/kernels/MouseContexts.h"

namespace {

}  // namespace

KRL_SCRIPT(GetAllSelectedChrTiles)
{
    g.set_allselectedchrtiles(krl::Value::Array());
    if (g.chrtileselection(0) == -1 || g.chrtileselection(1) == -1)
        return;
    const std::optional<qor::document::CellSelection> selection = qor::chr::SelectTiles(g.chrtileselection(0).Int(),
        g.chrtileselection(1).Int(), krl::CallScript(Get8x16CHR).Truthy(), g.active_chr() > 0);
    if (!selection)
        return;
    g.set_chrsell(selection->left);
    g.set_chrselr(selection->right);
    g.set_chrselu(selection->up);
    g.set_chrseld(selection->down);
    g.set_chrselw(selection->Width());
    g.set_chrselh(selection->Height());
    const krl::Value tiles = qor::TableOf(selection->tiles);
    g.set_allselectedchrtiles(tiles);
    if (g.lastcontextselection() == qor::context::CHR)
        g.set_stamptiles(tiles);
}
