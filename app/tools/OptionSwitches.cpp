#include "tools/OptionSwitches.h"

#include "shell/Shell.h"

namespace {

constexpr int SWITCH_STYLE = 9;

}  // namespace

namespace qor::tools {

krl::Value OptionSwitch(
    QorController::Handle<krl::kind::Array> definition, double x, double y, bool state, const char* tooltip)
{
    const krl::Value record = g.get(definition);
    return krl::CallScript(
        CreateSwitch, x, y, g.tooloptions_btn_w(), record, record[1], SWITCH_STYLE, state, tooltip, krl::Value())[1];
}

}  // namespace qor::tools
