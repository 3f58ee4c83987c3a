// The toolbar: a click on a usable cell picks a tool (resetting the pen size, the assign-keys mode
// and the draw switches and rebuilding the option bar) or runs a command; the hovered cell's
// tooltip. The tool hotkeys come first, so they act even while a popup holds the pointer.

#include "base/Commands.h"
#include "base/Controller.h"
#include "shell/kernels/MouseContexts.h"
#include "document/Tools.h"
#include "tools/kernels/ToolModel.h"
#include "tools/kernels/ToolTable.h"

namespace {

constexpr int SHOWN = 0;
constexpr int COMMAND = 1;
constexpr int RUN_SCRIPT = 2;
constexpr int TOOLTIP = 4;

void Click(int tool)
{
    if (!qor::tools::RunOrPick(tool))
        return;
    g.set_tblmapmode(false);
    g.set_drawattrtoggle(true);
    g.set_drawpixeltoggle(true);
    krl::CallScript(CreateToolOptionsBtns);
}

}  // namespace

bool qor::tools::RunOrPick(int tool)
{
    const krl::Value entry = g.tools(tool);
    if (entry[COMMAND].Truthy()) {
        if (entry[RUN_SCRIPT].Real() >= 0)
            krl::script_execute(entry[RUN_SCRIPT]);
        return false;
    }
    g.set_activetool(tool);
    g.set_temptool(tool);
    g.set_pensize(1);
    return true;
}

// (): true when a tool hotkey acted this frame.
KRL_SCRIPT(ToolbarStep)
{
    if (krl::CallScript(HKToolbar).Truthy()) {
        result = true;
        return;
    }
    result = false;
    if (g.contextlayer() != 0 || g.btnclicked() || g.popup() || g.dropdownclicked())
        return;
    const int tool = qor::tools::CellAt(krl::device_mouse_x(0).Real(), krl::device_mouse_y(0).Real(), g.margin(),
        g.workspace_y(), g.tools().ArrayLength());
    if (tool == qor::tool::NONE)
        return;
    g.set_mousecontext(qor::context::TOOLBAR);
    const bool usable = g.tools(tool)[SHOWN].Truthy() && krl::CallScript(ToolGetModule, tool).Truthy();
    if (usable && krl::Global<"MouseCheckPressL">().Truthy())
        Click(tool);
    if (g.showtooltips())
        g.set_tooltiptext(g.tools(tool)[TOOLTIP]);
}
