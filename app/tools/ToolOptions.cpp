// The option bar belongs to the active tool: its controls are destroyed and the tool's options
// script builds its own whenever a tool is chosen or a module set up.

#include "base/Controller.h"
#include "document/Tools.h"

namespace {

constexpr int OPTIONS_SCRIPT = 7;

}  // namespace

KRL_SCRIPT(CreateToolOptionsBtns)
{
    const krl::Value options = g.activeoptions();
    for (int at = options.ArrayLength() - 1; at >= 0; --at)
        if (krl::instance_exists(options[at]).Truthy())
            krl::instance_destroy(options[at]);
    g.set_activeoptions(krl::Value::Array());
    const int tool = g.activetool();
    if (tool == -1)
        return;
    const krl::Value script = g.tools(tool)[OPTIONS_SCRIPT];
    if (script.Real() >= 0)
        krl::script_execute(script);
}
