// The brush under a resting pointer, prepared for the canvas cursor: the preview rectangle around
// the pointer pixel and the brush rendered into the stamp surface. The select tool has none.

#include "base/Controller.h"
#include "tools/BrushStamps.h"
#include "tools/Pencil.h"
#include "tools/kernels/PreviewLook.h"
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

qor::tools::DrawnPreview drawn;

// Drawn only when what it shows changed: the pointer rests for many frames.
void Render()
{
    const int surface = g.stampProceduralSurf();
    qor::tools::PreviewLook look{krl::surface_exists(surface).Truthy() ? surface : -1, qor::tools::StampPreparations(),
        g.stampW(), g.stampH(), static_cast<double>(g.pensize()), g.truecolor(), g.stampGraphicTox(),
        g.stampGraphicToy(), krl::draw_get_alpha().Real(), g.circleprecision()};
    if (!drawn.Stale(look, g.stampholdspreview()))
        return;
    qor::tools::PrepareStampSurface(look.width, look.height);
    if (look.size == 1)
        krl::draw_point_color(look.x, look.y, look.colour);
    else
        krl::draw_circle_color(look.x - 1, look.y - 1, look.size / 2, look.colour, look.colour, false);
    krl::surface_reset_target();
    look.surface = g.stampProceduralSurf();
    look.preparations = qor::tools::StampPreparations();
    drawn.Drawn(look);
    g.set_stampholdspreview(true);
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
