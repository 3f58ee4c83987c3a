// The views' zoom steps, each re-aiming its view so the canvas pixel under the mouse stays there,
// and the zoom tool: a press zooms in (left) or out (right) the view under the pointer, once.

#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/ToolBinding.h"
#include "document/Tools.h"
#include "tools/kernels/ViewMath.h"

QOR_BIND_TOOL(ZOOM, ZoomTool, ZoomTool, -1)

namespace {

using qor::tools::View;

// One step of a view's zoom; false, and nothing changed, at its limit.
bool Step(QorController::Handle<krl::kind::Real> zoom, double zoomMin, double zoomMax, bool in, ::ScriptFunction centre)
{
    const auto next = qor::tools::ZoomStep(g.get(zoom), zoomMin, zoomMax, in);
    if (!next)
        return false;
    g.set(zoom, *next);
    krl::CallScript(centre);
    return true;
}

double MouseX() { return krl::device_mouse_x(0).Real(); }
double MouseY() { return krl::device_mouse_y(0).Real(); }

}  // namespace

KRL_SCRIPT(NamZoomIn) { result = Step(QorController::Var::viewz, g.viewzmin(), g.viewzmax(), true, CenterNamView); }

KRL_SCRIPT(ChrZoomIn)
{
    result = Step(QorController::Var::viewchrz, g.viewchrzmin(), g.viewchrzmax(), true, CenterChrView);
}

KRL_SCRIPT(ChrZoomOut)
{
    result = Step(QorController::Var::viewchrz, g.viewchrzmin(), g.viewchrzmax(), false, CenterChrView);
}

KRL_SCRIPT(CenterNamView)
{
    g.set_viewxsub(qor::tools::Centre(View::Nametable, g.nampixelx(), g.viewz(), MouseX() - g.nam_area_x()));
    g.set_viewysub(qor::tools::Centre(View::Nametable, g.nampixely(), g.viewz(), MouseY() - g.nam_area_y()));
}

KRL_SCRIPT(CenterChrView)
{
    g.set_viewchrxsub(qor::tools::Centre(View::Chr, g.chrpixelx(), g.viewchrz(), MouseX() - g.chr_area_x()));
    g.set_viewchrysub(qor::tools::Centre(View::Chr, g.chrpixely(), g.viewchrz(), MouseY() - g.chr_area_y()));
}

// (canvas, not read)
KRL_SCRIPT(ZoomTool)
{
    const int context = g.mousecontext();
    const bool in = krl::Global<"MouseCheckPressL">().Truthy();
    const bool out = !in && krl::Global<"MouseCheckPressR">().Truthy();
    if (context == qor::context::NAMETABLE || context == qor::context::SCREEN) {
        if (in)
            krl::CallScript(NamZoomIn);
        else if (out)
            krl::CallScript(NamZoomOut);
    } else if (context == qor::context::CHR) {
        if (in)
            krl::CallScript(ChrZoomIn);
        else if (out)
            krl::CallScript(ChrZoomOut);
    }
}
