// The pencil on the nametable view: the frame's stamp drawn with its CPU copy, each covered cell's tile
// composited with it on the CPU against the background page's working copy, Free Draw giving a
// shared tile a free copy, the attributes set, and the surfaces rebuilt from the new bytes. One
// page throughout: the background page's tiles are read, taken and written.

#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "tools/PageImages.h"
#include "tools/PageTiles.h"
#include "tools/BrushStamps.h"
#include "tools/Pencil.h"
#include "tools/kernels/BrushModel.h"

namespace {

using qor::nes::NAMETABLE_COLUMNS;
using qor::nes::NAMETABLE_ROWS;
constexpr int NO_TILE = 256;

}  // namespace

KRL_SCRIPT(DrawPenOnNam)
{
    const int page = g.bgbank() != 0 ? 1 : 0;
    if (!g.showfreechrtiles())
        krl::CallScript(GetFreeCHRTiles, page, krl::Value());
    if (!krl::surface_exists(page == 1 ? g.chr1surf() : g.chr0surf()).Truthy()) {
        g.set_surfneedsupdate(page, true);
        return;
    }
    const qor::tools::BrushPicture stamp = qor::tools::DrawNamStamp();
    krl::BufferBytes pageBytes(page == 1 ? g.buffer_chr1_rgba() : g.buffer_chr0_rgba());
    const int activePage = g.active_chr();
    g.set_active_chr(page);
    const qor::tools::Stamp rect{g.stampL(), g.stampU(), g.stampR(), g.stampD()};
    qor::tools::WrittenRows written;
    const bool freeDraw = g.freedraw(), pixels = g.drawpixeltoggle(), attrs = g.drawattrtoggle();
    for (const qor::tools::Cell& cell : qor::tools::Cells(rect, 8, NAMETABLE_COLUMNS, NAMETABLE_ROWS)) {
        const int shown = krl::CallScript(GetNamTile, cell.column * 8, cell.row * 8, 0).Int();
        int target = shown;
        bool newTile = false;
        if (freeDraw && !krl::CallScript(GetTileUniqueness, shown).Truthy()) {
            target = krl::CallScript(GetFreeCHRTile, false).Int();
            if (target >= NO_TILE)
                continue;
            newTile = true;
        }
        qor::tools::TilePixels pixelsAfter = qor::tools::ReadTile(pageBytes, shown);
        if (qor::tools::CompositeCell(pixelsAfter, stamp.pixels, stamp.width, stamp.height, 8 * cell.i, 8 * cell.j) && pixels) {
            if (newTile)
                krl::CallScript(NamSetTile, cell.column, cell.row, target, krl::Value());
            qor::tools::WriteTile(pageBytes, target, pixelsAfter);
            written.Add(target);
            if (freeDraw)
                krl::CallScript(GetFreeCHRTiles, page, krl::Value());
        }
        if (attrs)
            krl::CallScript(
                NamSetAttr, g.active_nam(), cell.column + NAMETABLE_COLUMNS * cell.row, g.activecolindex() / 4);
    }
    g.set_active_chr(activePage);
    qor::tools::RebuildImagesOfPage(page, written);
    krl::CallScript(ChrChanged, page);
}
