// The brush under a resting pointer, prepared for the canvas cursor: the preview rectangle around
// the pointer pixel and the brush rendered into the stamp surface. The select tool has none.

#include "shell/Controller.h"
#include "tools/BrushStamps.h"
#include "tools/Pencil.h"

namespace {

constexpr int SELECT_TOOL = 5;

bool SelectToolActive() { return g.activetool() == SELECT_TOOL; }

void Place(double zoom, double pixelX, double pixelY)
{
    const qor::tools::Preview preview = qor::tools::PreviewRect(pixelX, pixelY, static_cast<int>(g.pensize()),
        krl::Value(g.screenwid()).Int(), krl::Value(g.screenhei()).Int());
    g.set_stampZ(zoom);
    g.set_stampMouseTox(pixelX);
    g.set_stampMouseToy(pixelY);
    qor::tools::StorePreview(preview);
}

void Render()
{
    qor::tools::PrepareStampSurface(krl::Value(g.stampW()).Int(), krl::Value(g.stampH()).Int());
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
