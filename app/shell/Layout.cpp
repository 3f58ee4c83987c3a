// The interface's layout metrics, worked out once at start-up, and the view areas and the title
// bar's drag area that the views and the handle row set once they are built: every frame reads
// them, so they hold the views' places until then.

#include "GameNames.h"
#include "shell/kernels/Layout.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"

namespace {

void Store(double value, void (QorController::*set)(double)) { (g.*set)(value); }
void Store(const std::vector<double>& value, void (QorController::*set)(const krl::Value&))
{
    (g.*set)(qor::TableOf(static_cast<int>(value.size()), [&](int at) { return value[at]; }));
}

void SetStandInAreas()
{
    g.set_nam_area_x(g.workspace_x());
    g.set_nam_area_y(g.workspace_y());
    g.set_nam_area_w(g.screenwid());
    g.set_nam_area_h(g.screenhei());
    g.set_chr_area_x(g.middle_area_x());
    g.set_chr_area_y(g.workspace_y());
    g.set_chr_area_w(g.canvaswid());
    g.set_chr_area_h(g.canvaswid());
    // No drag area until the handle row exists: it would end left of the surface.
    g.set_handleright(-1);
}

}  // namespace

// The swatch reads it every frame: the sprite's index is the build's, not looked up by name.
double ToolbarHeight() { return krl::sprite_get_height(qor::sprite::spr_toolbar).Real(); }

KRL_SCRIPT(UIUnitsInit)
{
    const qor::shell::Layout layout = qor::shell::ComputeLayout(
        {g.idewidth(), g.ideheight(), double(g.canvaswid()), double(g.chrwid()), double(g.chrhei()), ToolbarHeight()});
#define QOR_STORE_METRIC(name, kind) Store(layout.name, &QorController::set_##name);
    QOR_LAYOUT_METRICS(QOR_STORE_METRIC)
#undef QOR_STORE_METRIC
    SetStandInAreas();
}
