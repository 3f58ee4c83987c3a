/*
 * Builds option bar switches from the controller's button records and puts the nametable drawing
 * pair into its active options, each switch starting from the current value of its toggle.
 */
#include "tools/OptionSwitches.h"

#include "base/Shell.h"

namespace qor::tools {
namespace {

constexpr int SWITCH_STYLE = 9;

}  // namespace

krl::Value OptionSwitch(
    QorController::Handle<krl::kind::Array> record, double x, double y, const krl::Value& state, const char* tooltip)
{
    const krl::Value definition = g.get(record);
    return krl::CallScript(CreateSwitch, x, y, g.tooloptions_btn_w(), definition, definition[1], SWITCH_STYLE, state,
        tooltip, krl::Value())[1];
}

int AddDrawSwitches(int index, const char* pixelsTooltip)
{
    using Var = QorController::Var;
    const double X = g.workspace_x(), Y = g.tooloptions_y();
    krl::Value options = g.activeoptions();
    options.SetAt(index++,
        OptionSwitch(Var::nam_btn_pixeltoggle, X, Y, g.drawpixeltoggle(), pixelsTooltip));
    options.SetAt(index++,
        OptionSwitch(Var::nam_btn_attrtoggle, X, Y + g.generic_btn_space(), g.drawattrtoggle(), DRAW_ATTRIBUTES_TIP));
    // Stored back once both slots are filled: from index 2, the switches take 2 and 3, and 4 is
    // returned.
    g.set_activeoptions(options);
    return index;
}

}  // namespace qor::tools
