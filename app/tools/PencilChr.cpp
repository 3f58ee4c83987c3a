// The pencil on the CHR view: the frame's segment drawn straight onto the edited page's surface,
// one pixel left of and above the pointer's page pixel for larger brushes, then read back.

#include "chr/Chr.h"
#include "base/Controller.h"
#include "tools/BrushDraw.h"
#include "tools/Pencil.h"
#include "tools/kernels/BrushModel.h"

KRL_SCRIPT(DrawPenOnChr)
{
    using qor::tools::ChrGrid;
    const double z = g.viewchrz(), cornerX = g.middle_area_x(), cornerY = g.workspace_y();
    const double gx = ChrGrid(krl::device_mouse_x(0).Real(), cornerX, g.viewchrx(), z);
    const double gy = ChrGrid(krl::device_mouse_y(0).Real(), cornerY, g.viewchry(), z);
    const double lx = ChrGrid(g.lastmouse_x(), cornerX, g.viewchrx(), z);
    const double ly = ChrGrid(g.lastmouse_y(), cornerY, g.viewchry(), z);
    krl::CallScript(SetCHRSurf);
    const double size = g.pensize(), shift = size == 1 ? 1 : 0;
    qor::tools::DrawBrush(lx + shift, ly + shift, gx + shift, gy + shift, size, g.truecolor());
    krl::surface_reset_target();
    krl::CallScript(ChangedCHR);
}
