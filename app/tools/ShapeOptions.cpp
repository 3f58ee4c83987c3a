// The option row the shape tools share and the Outline switch the rectangle and ellipse read.

#include "tools/OptionSwitches.h"
#include "tools/Pencil.h"
#include "tools/Shapes.h"

void qor::tools::ShapeOptions(bool withOutline)
{
    const int next = AddDrawSwitches(krl::CallScript(CreateBrushSizeBtns, 0).Int());
    if (!withOutline)
        return;
    krl::Value options = g.activeoptions();
    options.SetAt(next,
        OptionSwitch(QorController::Var::nam_btn_outlinetoggle, g.workspace_x() + g.tooloptions_btn_w() + g.margin(),
            g.tooloptions_y(), g.outline(), "Outline#\nToggle drawing only the outline or a fill shape."));
    g.set_activeoptions(options);
}

KRL_SCRIPT(BtScrOutlineToggle) { g.set_outline(!g.outline()); }
