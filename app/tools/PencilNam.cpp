// The pencil on the nametable view: the frame's stamp drawn with its CPU copy and laid over the
// covered cells' tiles in the background page's working copy (qor::tools::PaintNametableCells), Free
// Draw giving a shared tile a free copy, the attributes set, and the surfaces rebuilt from the new
// bytes. One page throughout: the background page's tiles are read, taken and written.

#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "tools/PageImages.h"
#include "tools/BrushStamps.h"
#include "tools/Pencil.h"
#include "tools/kernels/BrushModel.h"
#include "tools/kernels/PencilCells.h"

KRL_SCRIPT(DrawPenOnNam)
{
    const int page = g.bgbank() != 0 ? 1 : 0;
    if (!g.showfreechrtiles())
        krl::CallScript(GetFreeCHRTiles, page, krl::Value());
    if (!qor::tools::PageSurfaceReady(page))
        return;
    const qor::tools::BrushPicture stamp = qor::tools::DrawNamStamp();
    qor::tools::NametableCanvas canvas{qor::NametableBytes(), g.active_nam(),
        qor::WritableBufferSpan(qor::ChrWorkingCopy(page)), {qor::StoredFreeTiles(page), qor::FreeTileSearchOf(page, false)},
        g.freedraw(), g.drawpixeltoggle(), g.drawattrtoggle(), qor::nes::SubpaletteOf(g.activecolindex())};
    const qor::tools::Stamp rect{g.stampL(), g.stampU(), g.stampR(), g.stampD()};
    const qor::tools::PageWrites writes = qor::tools::PaintNametableCells(
        canvas, qor::tools::Cells(rect, 8, qor::nes::NAMETABLE_COLUMNS, qor::nes::NAMETABLE_ROWS), stamp);
    if (writes.lists)
        qor::StoreTileLists(page, *writes.lists);
    qor::tools::RebuildImagesOfPage(page, writes.written);
    krl::CallScript(ChrChanged, page);
}
