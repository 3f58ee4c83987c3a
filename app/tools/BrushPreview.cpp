// The brush under a resting pointer, prepared for the canvas cursor: the preview rectangle around
// the pointer pixel and the brush rendered into the stamp surface. The select tool has none.

#include "base/Controller.h"
#include "tools/BrushStamps.h"
#include "tools/Pencil.h"
#include "tools/kernels/ToolTable.h"

namespace {

bool SelectToolActive() { return g.activetool() == qor::tool::SELECT; }

void Place(double zoom, double pixelX, double pixelY)
{
    const qor::tools::Preview preview
        = qor::tools::PreviewRect(pixelX, pixelY, g.pensize(), g.screenwid(), g.screenhei());
    g.set_stampZ(zoom);
    g.set_stampMouseTox(pixelX);
    g.set_stampMouseToy(pixelY);
    qor::tools::StorePreview(preview);
}

void Render()
{
    qor::tools::PrepareStampSurface(g.stampW(), g.stampH());
    const double size = g.pensize(), x = g.stampGraphicTox(), y = g.stampGraphicToy();
    if (size == 1)
        krl::draw_point_color(x, y, g.truecolor());
    else
        krl::draw_circle_color(x - 1, y - 1, size / 2, g.truecolor(), g.truecolor(), false);
    krl::surface_reset_target();
}

}  // namespace

KRL_SCRIPT(UpdateStampCoords) { Place(g.viewz(), g.nampixelx(), g.nampixely()); }

KRL_SCRIPT(IdleMouseOnChr)
{
    if (SelectToolActive())
        return;
    Place(g.viewchrz(), g.chrpixelx(), g.chrpixely());
    Render();
}

KRL_SCRIPT(IdleMouseOnNam)
{
    if (SelectToolActive())
        return;
    krl::CallScript(UpdateStampCoords);
    Render();
}
