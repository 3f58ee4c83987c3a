// The tooltip that names the current empty tile.

#include "nametable/Nametable.h"
#include "shell/Controller.h"

// The set-empty-tile button takes the text as its tooltip once the widgets exist.
KRL_SCRIPT(SetEmptyTileTooltip)
{
    g.set_TT_EMPTYTILEVAR(g.TT_EMPTYTILEBASE() + g.dectohexstr(g.emptytilenam()).Text());
}
