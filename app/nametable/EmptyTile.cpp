// The tooltip that names the current empty tile.

#include "GameNames.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"

namespace {

// The two variables of an interface button this script touches.
#define QOR_EMPTY_TILE_BUTTON_VARIABLES(X)                                                                             \
    X(myscript, Any)                                                                                                   \
    X(tooltip, Any)
KRL_INSTANCE(EmptyTileButton, QOR_EMPTY_TILE_BUTTON_VARIABLES)

}  // namespace

// The set-empty-tile button, when it exists, takes the text as its tooltip.
KRL_SCRIPT(SetEmptyTileTooltip)
{
    g.set_TT_EMPTYTILEVAR(g.TT_EMPTYTILEBASE() + g.dectohexstr(g.emptytilenam()).Text());
    const krl::Value command = krl::asset_get_index("BtScrEmptyTile");
    const krl::Value text = g.TT_EMPTYTILEVAR();
    krl::With(qor::object::obj_button, [&command, &text] {
        EmptyTileButton button(krl::Self());
        if (button.myscript() == command)
            button.set_tooltip(text);
    });
}
