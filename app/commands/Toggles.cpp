// The tooltip mode switch: 0, 1, 2 and round again; 1 and 2 both show tooltips. The mode is a
// number, so it is written as one.

#include "GameNames.h"
#include "base/Commands.h"
#include "commands/kernels/ToggleModel.h"
#include "base/Controller.h"

KRL_SCRIPT(BtTooltip)
{
    const krl::Value controller = krl::instance_find(qor::object::g, 0);
    const double mode = krl::variable_instance_get(controller, "showtooltips").Real();
    krl::variable_instance_set(controller, "showtooltips", qor::commands::NextTooltipMode(mode));
}
