// The select tool: a right drag (or Shift with the left) marks a rectangle of pixels on the
// nametable or CHR view and, with Auto Copy, copies it into the stamp; the left button alone
// pastes the stamp. Also the selection bounds and the corner order settled at the release.

#include <algorithm>

#include "chr/Chr.h"
#include "base/Selections.h"
#include "base/Controller.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/OptionSwitches.h"
#include "tools/SelectionTools.h"
#include "tools/ToolBinding.h"
#include "tools/ToolGestures.h"
#include "document/Tools.h"
#include "tools/kernels/SelectionModel.h"
#include "tools/kernels/ToolTable.h"

QOR_BIND_TOOL(SELECT, SelectTool, SelectTool, SelectOptions)

namespace {

using Var = QorController::Var;
using qor::tools::Corners;

// One frame on the canvas `context`, whose pixel under the mouse is (x, y).
void SelectFrame(int context, double x, double y)
{
    if (g.mousecontext() != context)
        return;
    const bool nam = context == qor::context::NAMETABLE;
    const qor::tools::GestureSteps steps = qor::tools::SelectFrame(qor::tools::MouseButtons());
    krl::Value corners = nam ? g.nampixelselection() : g.chrpixelselection();
    if (steps.start) {
        krl::CallScript(DestroySelections, nam, false, !nam);
        corners = nam ? g.nampixelselection() : g.chrpixelselection();
        corners.SetAt(0, x);
        corners.SetAt(1, y);
    }
    if (steps.drag) {
        corners.SetAt(2, x);
        corners.SetAt(3, y);
    }
    if (nam)
        g.set_nampixelselection(corners);
    else
        g.set_chrpixelselection(corners);
    if (steps.drag) {
        krl::CallScript(SelectionChangedTrue);
        g.set_lastcontextselection(context);
        if (qor::tools::CopiesPixelSelection(g.autocopyselection(), qor::tools::CornersOf(corners)))
            krl::CallScript(StampCopy, false, false);
        krl::CallScript(GetSelectedPixelStats);
    }
    if (steps.paste)
        krl::CallScript(StampPaste, false, krl::Value(), krl::Value());
}

// The corners of `corners` top-left first, unless it holds no selection.
krl::Value Reordered(const krl::Value& corners)
{
    if (corners[0].Int() == -1)
        return corners;
    return qor::tools::CornerArray(qor::tools::Reorder(qor::tools::CornersOf(corners)));
}

}  // namespace

// (canvas): the nametable view, or the CHR view for any other canvas (which the sprite screen never is).
KRL_SCRIPT(SelectTool)
{
    if (arg(0).Int() == qor::context::NAMETABLE)
        krl::CallScript(SelectOnNam, 0);
    else
        krl::CallScript(SelectOnChr, 0);
}

KRL_SCRIPT(SelectOnNam) { SelectFrame(qor::context::NAMETABLE, g.nampixelx(), g.nampixely()); }

KRL_SCRIPT(SelectOnChr) { SelectFrame(qor::context::CHR, g.chrpixelx(), g.chrpixely()); }

KRL_SCRIPT(SelectOptions)
{
    g.set_supertiling(false);
    qor::tools::AddDrawSwitches(0, qor::tools::DRAW_ATTRIBUTES_TIP);
    krl::Value options = g.activeoptions();
    options.SetAt(2,
        qor::tools::OptionSwitch(Var::nam_btn_supertiling, g.workspace_x() + g.tooloptions_btn_w() + g.margin(),
            g.tooloptions_y(), g.supertiling(), qor::tools::SUPER_TILING_TIP));
    g.set_activeoptions(options);
}

// (): the bounds of the canvas selected last, kept while its selection has a missing corner.
KRL_SCRIPT(GetSelectedPixelStats)
{
    const int context = g.lastcontextselection();
    if (context != qor::context::NAMETABLE && context != qor::context::CHR)
        return;
    const auto bounds = qor::tools::Bounds(
        qor::tools::CornersOf(context == qor::context::CHR ? g.chrpixelselection() : g.nampixelselection()));
    if (!bounds)
        return;
    if (context == qor::context::CHR) {
        g.set_chrsell(bounds->left);
        g.set_chrselr(bounds->right);
        g.set_chrselu(bounds->up);
        g.set_chrseld(bounds->down);
        g.set_chrselw(bounds->width);
        g.set_chrselh(bounds->height);
    } else {
        g.set_namsell(bounds->left);
        g.set_namselr(bounds->right);
        g.set_namselu(bounds->up);
        g.set_namseld(bounds->down);
        g.set_namselw(bounds->width);
        g.set_namselh(bounds->height);
    }
}

// (): after a release, the select tool's pixel selections or the tile tool's tile selections of both
// canvases stored top-left first.
KRL_SCRIPT(ReorderSelections)
{
    if (!qor::tools::ReleasedLeftOrRight())
        return;
    const int tool = g.activetool();
    if (tool == qor::tool::SELECT) {
        g.set_chrpixelselection(Reordered(g.chrpixelselection()));
        g.set_nampixelselection(Reordered(g.nampixelselection()));
    } else if (tool == qor::tool::TILE) {
        const int first = g.chrtileselection(0).Int(), last = g.chrtileselection(1).Int();
        if (first != -1)
            g.set_chrtileselection(krl::Value::Array({std::min(first, last), std::max(first, last)}));
        g.set_namtileselection(Reordered(g.namtileselection()));
    }
}
