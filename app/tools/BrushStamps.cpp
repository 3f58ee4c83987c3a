// The stamp surface that the brush renders into for the nametable view and the sprite screen, and
// the stamp variables that say where it lies on the canvas.

#include "tools/BrushStamps.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/BrushDraw.h"
#include "tools/Pencil.h"

namespace qor::tools {

void PrepareStampSurface(int width, int height)
{
    const krl::Value surface = g.stampProceduralSurf();
    if (krl::surface_exists(surface).Truthy()) {
        if (krl::surface_get_width(surface).Int() != width || krl::surface_get_height(surface).Int() != height)
            krl::surface_resize(surface, width, height);
    } else {
        g.set_stampProceduralSurf(krl::CallScript(SurfaceCreate, width, height).Int());
    }
    krl::surface_set_target(g.stampProceduralSurf());
    krl::draw_clear_alpha(0, 0);
    // Whatever is drawn next is not the resting preview: the preview must draw itself again.
    g.set_stampholdspreview(false);
}

void StoreStamp(const Stamp& stamp)
{
    g.set_stampL(stamp.left);
    g.set_stampU(stamp.top);
    g.set_stampR(stamp.right);
    g.set_stampD(stamp.bottom);
    g.set_stampW(stamp.Width());
    g.set_stampH(stamp.Height());
    g.set_stampGraphicFromx(stamp.fromX);
    g.set_stampGraphicFromy(stamp.fromY);
    g.set_stampGraphicTox(stamp.toX);
    g.set_stampGraphicToy(stamp.toY);
}

void StorePreview(const Preview& preview)
{
    g.set_stampGraphicL(preview.graphicL);
    g.set_stampGraphicR(preview.graphicR);
    g.set_stampGraphicU(preview.graphicU);
    g.set_stampGraphicD(preview.graphicD);
    StoreStamp(preview.stamp);
    g.set_stampW(preview.stamp.surfaceW);
    g.set_stampH(preview.stamp.surfaceH);
}

}  // namespace qor::tools

// (offset): the sprite screen's stamp, rows aligned `offset` pixels down.
KRL_SCRIPT(MakeBrushStamp)
{
    const double size = g.pensize();
    const qor::tools::Stamp stamp = qor::tools::SpriteStampRect(g.nampixelyoldx(), g.nampixelyoldy(), g.nampixelx(),
        g.nampixely(), static_cast<int>(size), arg(0).Truthy() ? 1 : 0);
    qor::tools::StoreStamp(stamp);
    qor::tools::PrepareStampSurface(stamp.surfaceW, stamp.surfaceH);
    qor::tools::DrawBrush(stamp.fromX, stamp.fromY, stamp.toX, stamp.toY, size, g.truecolor());
    krl::surface_reset_target();
}

// The nametable's stamp; nothing while the background page has no surface.
KRL_SCRIPT(MakeBrushStampNam)
{
    const bool pageOne = g.bgbank() != 0;
    if (!krl::surface_exists(pageOne ? g.chr1surf() : g.chr0surf()).Truthy()) {
        g.set_surfneedsupdate(pageOne ? 1 : 0, true);
        return;
    }
    const double size = g.pensize();
    const qor::tools::Stamp stamp = qor::tools::NamStampRect(
        g.nampixelyoldx(), g.nampixelyoldy(), g.nampixelx(), g.nampixely(), static_cast<int>(size));
    qor::tools::StoreStamp(stamp);
    qor::tools::PrepareStampSurface(stamp.surfaceW, stamp.surfaceH);
    const double shift = size == 1 ? 0 : 1;
    qor::tools::DrawBrush(
        stamp.fromX - shift, stamp.fromY - shift, stamp.toX - shift, stamp.toY - shift, size, g.truecolor());
    krl::surface_reset_target();
}
