// The window frame's own buttons, built once at start-up: the menu titles side by side from the left,
// the available tabs one pixel apart, the window buttons from the right end of the handle row, and
// the interface-size grip at the bottom right.

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "ui/Ui.h"

namespace {

constexpr int TOPBAR = 0, TAB = 1, HANDLE = 2, STATUSBAR = 7;
constexpr bool PADDED = true, NO_POPUP = false;

double MadeWidth(const krl::Value& made) { return made[0].Real(); }

}  // namespace

KRL_SCRIPT(UICreate)
{
    const krl::Value none = -1;
    double x = 1;
    g.set_btncounter(0);
    const krl::Value titles = g.dropd_texts();
    const krl::Value opens = krl::asset_get_index("BtScrCreateDropDown");
    for (int i = 0; i < titles.ArrayLength(); ++i)
        x += MadeWidth(krl::CallScript(CreateButton, x, g.handle_height(), 0, titles[i], opens, TOPBAR, none, PADDED));

    x = g.workspace_x();
    g.set_btncounter(0);
    const krl::Value available = g.tab_available();
    for (int i = 0; i < available.ArrayLength(); ++i) {
        if (!available[i].Truthy())
            continue;
        x += MadeWidth(krl::CallScript(CreateButton, x, g.coord_tab_y(), 0, g.tab_texts()[i], g.tab_scripts()[i], TAB,
                 g.tab_tooltips()[i], PADDED, NO_POPUP, i))
            + 1;
    }
    g.set_logmsg_x(x);

    x = g.idewidth();
    const krl::Value icons = g.handle_texts(), scripts = g.handle_scripts();
    const krl::Value inert = krl::asset_get_index("BtScrDefault");
    for (int i = 0; i < icons.ArrayLength(); ++i) {
        if (scripts[i] == inert)
            continue;
        x -= MadeWidth(krl::CallScript(CreateButton, x, 1, 0, icons[i], scripts[i], HANDLE, none, PADDED));
    }
    g.set_handleright(x);

    krl::CallScript(CreateButton, g.idewidth() + 1, g.ideheight() - g.topbar_height() - 1, 0,
        krl::asset_get_index("spr_ui_resize"), krl::asset_get_index("BtScrUIResize"), STATUSBAR, none, PADDED);
}
