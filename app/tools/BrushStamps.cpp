// The stamp surface that the brush renders into for the nametable view and the sprite screen, and
// the stamp variables that say where it lies on the canvas.

#include "tools/BrushStamps.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/SurfacePixels.h"
#include "tools/Pencil.h"

namespace {

int s_preparations = 0;

}  // namespace

namespace qor::tools {

int StampPreparations() { return s_preparations; }

void PrepareStampSurface(int width, int height)
{
    ++s_preparations;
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

namespace qor::tools {
namespace {

// matrix_get's numbers of the view, projection and world matrices.
constexpr int MATRIX_VIEW = 0, MATRIX_PROJECTION = 1, MATRIX_WORLD = 2;

// The matrices of the target drawn to now.
Placement CurrentPlacement()
{
    Placement placement;
    const auto read = [](int which, std::array<float, 16>& into) {
        const krl::Value matrix = krl::matrix_get(which);
        for (int i = 0; i < 16; ++i)
            into[static_cast<size_t>(i)] = static_cast<float>(matrix[i].Real());
    };
    read(MATRIX_VIEW, placement.view);
    read(MATRIX_PROJECTION, placement.projection);
    read(MATRIX_WORLD, placement.world);
    return placement;
}

// The brush rasterised on the CPU, placed as the stamp surface places what is drawn on it, and that
// picture given to the surface: what a stroke shows and what it stores are one raster, so no
// renderer's rounding at a near-tie can part them. The CPU copy is returned.
BrushPicture DrawStamp(const Stamp& stamp, double shift)
{
    StoreStamp(stamp);
    PrepareStampSurface(stamp.surfaceW, stamp.surfaceH);
    BrushPicture picture(stamp.surfaceW, stamp.surfaceH);
    RasteriseBrush(picture, stamp.fromX - shift, stamp.fromY - shift, stamp.toX - shift, stamp.toY - shift, g.pensize(),
        g.truecolor(), krl::draw_get_circle_precision().Int(), CurrentPlacement());
    krl::surface_reset_target();
    WriteSurface(g.stampProceduralSurf(), picture.pixels);
    return picture;
}

}  // namespace

BrushPicture DrawSpriteStamp(bool offset)
{
    return DrawStamp(SpriteStampRect(g.nampixelyoldx(), g.nampixelyoldy(), g.nampixelx(), g.nampixely(), g.pensize(),
                         offset ? 1 : 0),
        0);
}

BrushPicture DrawNamStamp()
{
    const int size = g.pensize();
    return DrawStamp(
        NamStampRect(g.nampixelyoldx(), g.nampixelyoldy(), g.nampixelx(), g.nampixely(), size), size == 1 ? 0 : 1);
}

}  // namespace qor::tools

// (offset): the sprite screen's stamp, rows aligned `offset` pixels down.
KRL_SCRIPT(MakeBrushStamp) { qor::tools::DrawSpriteStamp(arg(0).Truthy()); }

// The nametable's stamp; nothing while the background page has no surface.
KRL_SCRIPT(MakeBrushStampNam)
{
    const bool pageOne = g.bgbank() != 0;
    if (!krl::surface_exists(pageOne ? g.chr1surf() : g.chr0surf()).Truthy()) {
        g.set_surfneedsupdate(pageOne ? 1 : 0, true);
        return;
    }
    qor::tools::DrawNamStamp();
}
