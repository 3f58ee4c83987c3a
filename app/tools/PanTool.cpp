// The pan tool: the canvas point grabbed at a press follows the mouse while the left or middle
// button is held, on the view the press was on.

#include "base/Controller.h"
#include "document/Tools.h"
#include "tools/ToolBinding.h"
#include "tools/kernels/ViewMath.h"

QOR_BIND_TOOL(PAN, PanTool, PanTool, -1)

namespace {

using Real = QorController::Handle<krl::kind::Real>;

struct PanVariables {
    Real scrollX, scrollY, anchorX, anchorY;
};

void Pan(const PanVariables& view)
{
    const double mouseX = krl::device_mouse_x(0).Real(), mouseY = krl::device_mouse_y(0).Real();
    if (krl::Global<"MouseCheckPressL">().Truthy() || krl::Global<"MouseCheckPressM">().Truthy()) {
        g.set(view.anchorX, qor::tools::PanAnchor(g.get(view.scrollX), mouseX, g.workspace_x()));
        g.set(view.anchorY, qor::tools::PanAnchor(g.get(view.scrollY), mouseY, g.workspace_y()));
    }
    if (krl::Global<"MouseCheckL">().Truthy() || krl::Global<"MouseCheckM">().Truthy()) {
        g.set(view.scrollX, qor::tools::PanScroll(g.get(view.anchorX), mouseX, g.workspace_x()));
        g.set(view.scrollY, qor::tools::PanScroll(g.get(view.anchorY), mouseY, g.workspace_y()));
    }
}

}  // namespace

// (canvas, not read)
KRL_SCRIPT(PanTool)
{
    const qor::tools::Workspace space{
        g.workspace_x(), g.workspace_y(), double(g.canvaswid()), double(g.canvashei()), g.margin()};
    const double mouseX = krl::device_mouse_x(0).Real(), mouseY = krl::device_mouse_y(0).Real();
    using Var = QorController::Var;
    if (qor::tools::InNamPanRegion(space, mouseX, mouseY))
        Pan({Var::viewxsub, Var::viewysub, Var::nammap_x, Var::nammap_y});
    else if (qor::tools::InChrPanRegion(space, mouseX, mouseY))
        Pan({Var::viewchrxsub, Var::viewchrysub, Var::chrmap_x, Var::chrmap_y});
}
