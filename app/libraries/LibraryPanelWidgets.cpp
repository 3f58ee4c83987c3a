// The library panel's widgets in the modules that have the panel: the "Manage Assets" switch on the
// library buttons' row above the workspace and, while the panel is shown, the asset buttons in a
// column under it and the two scroll arrows in the strip left of the list, at its top and bottom.

#include <array>

#include "libraries/Libraries.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Var = QorController::Var;

constexpr int BUTTON_TYPE = 8;
constexpr int SWITCH_TYPE = 9;

// Top to bottom. "Rename" has no effect, so it gets no button.
constexpr std::array<QorController::Handle<krl::kind::Array>, 9> ASSET_BUTTONS{
    Var::lib_btn_new_asset,
    Var::lib_btn_del_asset,
    Var::lib_btn_dupli_asset,
    Var::lib_btn_slot_asset,
    Var::lib_btn_deslot_asset,
    Var::lib_btn_sizeup_asset,
    Var::lib_btn_sizedown_asset,
    Var::lib_btn_moveup_asset,
    Var::lib_btn_movedown_asset,
};

void AddButton(const krl::Value& definition, double x, double y, double width)
{
    krl::CallScript(CreateButton, x, y, width, definition[0], definition[1], BUTTON_TYPE);
}

}  // namespace

// (): the "Manage Assets" switch, showing the panel's state.
KRL_SCRIPT(CreateLibSwitch)
{
    const krl::Value definition = g.lib_btn_toggle();
    krl::CallScript(CreateSwitch, g.libbtnx(), g.libbtny(), g.libbtnw(), definition, definition[1], SWITCH_TYPE,
        g.librariestoggle(), krl::Value(), krl::Value());
}

bool qor::CreateLibraryWidgets()
{
    krl::CallScript(CreateLibSwitch);
    if (!g.librariestoggle())
        return false;
    // The module columns' step, from the workspace's top.
    const double step = g.generic_btn_space() - g.margin();
    double y = g.workspace_y();
    for (const auto& button : ASSET_BUTTONS) {
        AddButton(g.get(button), g.libbtnx(), y, g.libbtnw());
        y += step;
    }
    // An arrow button is as big as its picture.
    const krl::Value up = g.lib_btn_scrollup_asset(), down = g.lib_btn_scrolldown_asset();
    const double x = g.workspace_x() + g.margin(), width = krl::sprite_get_width(up[0]).Real();
    const double listBottom = g.liby() + g.canvashei() - g.libheaderh();
    AddButton(up, x, g.liby(), width);
    AddButton(down, x, listBottom - krl::sprite_get_height(down[0]).Real(), width);
    return true;
}
