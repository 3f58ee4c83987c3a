// The nametable and CHR views' scroll limits, their reset, the nametable view's zoom-out and the
// clamping and snapping the modules run in their step. Tools move the fine scroll; what the views
// show follows from it here.

#include <cmath>

#include "base/Controller.h"
#include "base/Shell.h"
#include "document/Tools.h"
#include "base/Table.h"
#include "shell/kernels/Views.h"

namespace {

krl::Value TableOfLimits(const qor::shell::ViewLimits& limits)
{
    return qor::TableOf(qor::shell::VIEW_ZOOM_ENTRIES, [&](int zoom) { return limits[zoom]; });
}

// The table's entry for the zoom, read as the scripts index: a zoom outside the table is the
// runtime's index error.
int ZoomIndex(double zoom) { return krl::Value(zoom).Int(); }

void SnapNamView()
{
    g.set_viewx(qor::shell::SnapScroll(g.viewxsub(), g.viewz()));
    g.set_viewy(qor::shell::SnapScroll(g.viewysub(), g.viewz()));
}

}  // namespace

KRL_SCRIPT(InitViewMax)
{
    g.set_viewxmax(TableOfLimits(qor::shell::NamViewLimitsX()));
    g.set_viewymax(TableOfLimits(qor::shell::NamViewLimitsY()));
    g.set_viewchrmax(TableOfLimits(qor::shell::ChrViewLimits()));
}

KRL_SCRIPT(ResetViews)
{
    g.set_viewz(g.viewzmin());
    g.set_viewchrz(g.viewchrzmin());
    for (const auto variable : {QorController::Var::viewxsub, QorController::Var::viewysub, QorController::Var::viewx,
             QorController::Var::viewy, QorController::Var::viewpixelx, QorController::Var::viewpixely,
             QorController::Var::viewchrxsub, QorController::Var::viewchrysub, QorController::Var::viewchrx,
             QorController::Var::viewchry, QorController::Var::nammap_x, QorController::Var::nammap_y})
        g.set(variable, 0);
}

// (): true when the nametable view zoomed out, around the pixel under the mouse.
KRL_SCRIPT(NamZoomOut)
{
    result = false;
    if (g.viewz() > g.viewzmin()) {
        g.set_viewz(g.viewz() / 2);
        krl::CallScript(CenterNamView);
        result = true;
    }
}

KRL_SCRIPT(ClampNamView)
{
    g.set_viewxsub(qor::shell::ClampScroll(g.viewxsub(), g.viewxmax(ZoomIndex(g.viewz())).Real()));
    g.set_viewysub(qor::shell::ClampScroll(g.viewysub(), g.viewymax(ZoomIndex(g.viewz())).Real()));
    SnapNamView();
}

// (): the CHR view clamped and snapped; the nametable view snapped again as well, unclamped.
KRL_SCRIPT(ClampCHRView)
{
    const double limit = g.viewchrmax(ZoomIndex(g.viewchrz())).Real();
    g.set_viewchrxsub(qor::shell::ClampScroll(g.viewchrxsub(), limit));
    g.set_viewchrysub(qor::shell::ClampScroll(g.viewchrysub(), limit));
    SnapNamView();
    g.set_viewchrx(qor::shell::SnapScroll(g.viewchrxsub(), g.viewchrz()));
    g.set_viewchry(qor::shell::SnapScroll(g.viewchrysub(), g.viewchrz()));
}

// (divisor, step): the nametable view's fine scroll from the mouse.
KRL_SCRIPT(UpdateNamViewSubs)
{
    const double divisor = arg(0).Real();
    const double step = arg(1).Real();
    g.set_viewxsub(std::floor((krl::device_mouse_x(0).Real() - g.workspace_x() + g.viewx()) / divisor) * step);
    g.set_viewysub(std::floor((krl::device_mouse_y(0).Real() - g.workspace_y() + g.viewy()) / divisor) * step);
}

// (divisor, step): the CHR view's fine scroll from the mouse; the view starts right of the canvas.
KRL_SCRIPT(UpdateChrViewSubs)
{
    const double divisor = arg(0).Real();
    const double step = arg(1).Real();
    const double left = g.workspace_x() + g.canvaswid() + g.margin();
    g.set_viewchrxsub(std::floor((krl::device_mouse_x(0).Real() - left + g.viewchrx()) / divisor) * step);
    g.set_viewchrysub(std::floor((krl::device_mouse_y(0).Real() - g.workspace_y() + g.viewchry()) / divisor) * step);
}
