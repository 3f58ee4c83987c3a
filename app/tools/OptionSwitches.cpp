#include "tools/OptionSwitches.h"

#include "shell/Shell.h"

namespace qor::tools {

namespace {

using Var = QorController::Var;

constexpr int SWITCH_STYLE = 9;

}  // namespace

krl::Value OptionSwitch(SwitchDefinition definition, double x, double y, bool state, const char* tooltip)
{
    const krl::Value record = g.get(definition);
    return krl::CallScript(
        CreateSwitch, x, y, g.tooloptions_btn_w(), record, record[1], SWITCH_STYLE, state, tooltip, krl::Value())[1];
}

int AddDrawSwitches(krl::Value& options, int index)
{
    const double x = g.workspace_x(), y = g.tooloptions_y();
    options.SetAt(index++,
        OptionSwitch(Var::nam_btn_pixeltoggle, x, y, g.drawpixeltoggle(),
            "Draw Pixels#\nDrawing affects the pixels themselves on the CHR page.\nWhen this is "
            "disabled only the attributes are affected."));
    options.SetAt(index++,
        OptionSwitch(Var::nam_btn_attrtoggle, x, y + g.generic_btn_space(), g.drawattrtoggle(),
            "Draw Attributes#\nDrawing affects the attributes on the nametable.\nWhen this is disabled "
            "the subpalettes\nwill be maintained as you draw pixels on the nametable."));
    return index;
}

}  // namespace qor::tools
