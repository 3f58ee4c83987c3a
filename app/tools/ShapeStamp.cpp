// The stamp a dragged shape is drawn into, once a frame: the end point snapped while Shift is held,
// the tile-aligned rectangle, and the cleared surface left as the target; and its commit into the
// active CHR page once the buttons are up.

#include <algorithm>

#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/BrushStamps.h"
#include "tools/Shapes.h"
#include "tools/ToolGestures.h"
#include "tools/kernels/PreviewLook.h"
#include "tools/kernels/ShapeModel.h"

namespace {

void Write(const qor::tools::CommitCell& cell, bool pixels, bool attributes)
{
    if (pixels)
        krl::draw_surface_part(g.stampProceduralSurf(), cell.stampX, cell.stampY, qor::nes::TILE_SIZE,
            qor::nes::TILE_SIZE, cell.pageX, cell.pageY);
    if (attributes && cell.attributeCell >= 0)
        krl::CallScript(NamSetAttr, g.active_nam(), cell.attributeCell, qor::nes::SubpaletteOf(g.activecolindex()));
}

// The tile bytes of the nametable being edited, as many as the buffer holds.
std::span<const uint8_t> ActiveNametable()
{
    const std::span<const uint8_t> all = qor::NametableBytes();
    const size_t at = static_cast<size_t>(g.ppu_size_nam() * g.active_nam());
    if (at >= all.size())
        return {};
    return all.subspan(at, std::min<size_t>(qor::nes::NAMETABLE_TILES, all.size() - at));
}

}  // namespace

KRL_SCRIPT(ToolAlign)
{
    if (!qor::tools::Held(qor::key::SHIFT))
        return;
    const qor::tools::Snapped snapped
        = qor::tools::Snap({g.stampMouseinitx(), g.stampMouseinity()}, {g.stampMouseTox(), g.stampMouseToy()});
    g.set_stampDir(snapped.dir);
    g.set_stampMouseTox(snapped.end.x);
    g.set_stampMouseToy(snapped.end.y);
}

namespace {

// The stamp's place and size for the pointer's place now, stored in the stamp variables.
qor::tools::Stamp PlaceShapeStamp(bool onNametable)
{
    g.set_stampMouseTox(onNametable ? g.nampixelx() : g.chrpixelx());
    g.set_stampMouseToy(onNametable ? g.nampixely() : g.chrpixely());
    krl::CallScript(ToolAlign);
    const qor::tools::Preview p = qor::tools::ShapeStamp(
        {g.stampMouseinitx(), g.stampMouseinity()}, {g.stampMouseTox(), g.stampMouseToy()}, g.pensize(), onNametable);
    qor::tools::StorePreview(p);
    return p.stamp;
}

qor::tools::DrawnShape drawnShape;

}  // namespace

// (on the nametable)
KRL_SCRIPT(ToolMakeStamp)
{
    const qor::tools::Stamp stamp = PlaceShapeStamp(arg(0).Truthy());
    qor::tools::PrepareStampSurface(stamp.surfaceW, stamp.surfaceH);
    krl::draw_set_colour(g.truecolor());
}

void qor::tools::DrawShapeStamp(bool onNametable, Shape shape, bool filled, void (*draw)(bool filled))
{
    const Stamp stamp = PlaceShapeStamp(onNametable);
    const int surface = g.stampProceduralSurf();
    ShapeLook look{shape, krl::surface_exists(surface).Truthy() ? surface : -1, StampPreparations(), stamp.surfaceW,
        stamp.surfaceH, g.stampGraphicFromx(), g.stampGraphicFromy(), g.stampGraphicTox(), g.stampGraphicToy(),
        static_cast<double>(g.pensize()), filled, g.truecolor(), krl::draw_get_alpha().Real()};
    if (!drawnShape.Stale(look, g.stampholdspreview())) {
        krl::draw_set_colour(g.truecolor());
        return;
    }
    // The canvas scripts make their stamp through ToolMakeStamp; placing it again costs little beside
    // the drawing.
    krl::CallScript(ToolMakeStamp, onNametable);
    draw(filled);
    krl::surface_reset_target();
    look.surface = g.stampProceduralSurf();
    look.preparations = StampPreparations();
    drawnShape.Drawn(look);
    g.set_stampholdspreview(true);
}

// A drag on the sprite view draws nothing, so it leaves the page, the undo history and the unsaved
// mark alone. So does a drag whose stamp is gone: an undo while the button was held goes back to a
// level that kept no stamp and frees the one the drag drew into.
KRL_SCRIPT(FinishStampDragging)
{
    g.set_stampdragging(false);
    const int drawwhere = g.drawwhere();
    if (drawwhere != qor::drawn::NAMETABLE && drawwhere != qor::drawn::CHR)
        return;
    if (!krl::surface_exists(g.stampProceduralSurf()).Truthy())
        return;
    qor::tools::Stamp stamp;
    stamp.left = g.stampL();
    stamp.top = g.stampU();
    stamp.surfaceW = g.stampW();
    stamp.surfaceH = g.stampH();
    const std::vector<qor::tools::CommitCell> cells = qor::tools::CommitCells(stamp, drawwhere, ActiveNametable());
    const bool onNam = drawwhere == qor::drawn::NAMETABLE;
    const bool pixels = !onNam || g.drawpixeltoggle(), attributes = onNam && g.drawattrtoggle();
    krl::CallScript(ChrChanged, krl::CallScript(SetCHRSurf));
    for (const qor::tools::CommitCell& cell : cells)
        Write(cell, pixels, attributes);
    krl::surface_reset_target();
    krl::CallScript(ChrSurfToBuffer, krl::Value());
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}
