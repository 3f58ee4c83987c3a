// The nametable cell drag: the block picked up on the nametable follows the mouse and, released over
// a cell, moves there with its palettes while the cells it covers take the places it left
// (qor::tools::NamSwap). A release off the nametable cancels.

#include <cmath>
#include <vector>

#include "GameNames.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/NametableModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/DragImage.h"
#include "document/Tools.h"
#include "tools/kernels/SwapperModel.h"

namespace {

#define QOR_NAM_TILE_SWAPPER_VARIABLES(X) X(x, Real) X(y, Real) X(offx, Real) X(offy, Real) X(subpal1, Int) X(spr, Int)
KRL_INSTANCE(NamTileSwapper, QOR_NAM_TILE_SWAPPER_VARIABLES)

constexpr int T = qor::nes::TILE_SIZE;
constexpr int COLUMNS = qor::nes::NAMETABLE_COLUMNS;

// Read afresh on each call, so the drag follows the view if its area moves or changes size.
qor::tools::DragArea NamArea() { return {g.nam_area_x(), g.nam_area_y(), g.nam_area_w(), g.nam_area_h()}; }

int Int(double value) { return static_cast<int>(value); }

// The selected cells' picture from the four nametables' image.
krl::Value CellsPicture()
{
    // Brings the surfaces up to date before the picture is cut from one of them.
    krl::CallScript(SurfacesUpdater);
    const int nametable = Int(g.active_nam());
    // The image holds the nametables two by two, so the selection is shifted by its screen:
    // nametable 3 adds 256 across and 240 down.
    const int ox = nametable % 2 == 1 ? qor::nes::SCREEN_WIDTH : 0, oy = nametable >= 2 ? qor::nes::SCREEN_HEIGHT : 0;
    return qor::tools::CutDragImage(g.fournamssurf(), Int(g.namsell()) * T + ox, Int(g.namselu()) * T + oy,
        Int(g.namselw()) * T, Int(g.namselh()) * T);
}

// The drop, as the controller: all 960 cells written back from the snapshots.
void Drop()
{
    // Nothing is written until NamSwap has returned the whole result, so no cell is read after it
    // was overwritten. A pointer off the nametable, or a swap that gives no result, leaves
    // everything as it was.
    const std::span<uint8_t> nametables = qor::NametableBytes();
    const int nametable = Int(g.active_nam());
    const int start = qor::nametable::NametableStart(nametables, nametable);
    const double px = g.nampixelx(), py = g.nampixely();
    if (start < 0 || px < 0 || py < 0)
        return;
    // Whole tiles: pixel 100 falls in column 12.
    const int column = Int(px) / T, row = Int(py) / T;
    std::vector<uint8_t> attrs(qor::nes::NAMETABLE_TILES);
    // One palette number per cell, looked up at the cell's top-left pixel: cell 33 is column 1,
    // row 1, so pixel (8, 8).
    for (int cell = 0; cell < qor::nes::NAMETABLE_TILES; ++cell)
        attrs[static_cast<size_t>(cell)] = static_cast<uint8_t>(
            qor::nametable::AttributeOfPixel(nametables, nametable, cell % COLUMNS * T, cell / COLUMNS * T));
    qor::tools::NamBlock block{{}, Int(g.namselw()), Int(g.namselh())};
    const krl::Value dragged = g.namtilestoswapA();
    for (int at = 0; at < dragged.ArrayLength(); ++at)
        block.cells.push_back(dragged[at].Int());
    const auto result = qor::tools::NamSwap(
        nametables.subspan(static_cast<size_t>(start), qor::nes::NAMETABLE_TILES), attrs, block, column, row);
    if (!result)
        return;
    g.set_namtilestoswapA(qor::TableOf(result->a));
    g.set_namtilestoswapB(qor::TableOf(result->b));
    // The toggles choose independently what moves: with only palettes on, the tiles stay where
    // they are and just the attributes are swapped.
    const bool pixels = g.drawpixeltoggle(), palettes = g.drawattrtoggle();
    for (int cell = 0; cell < qor::nes::NAMETABLE_TILES; ++cell) {
        if (pixels)
            qor::nametable::SetTile(
                nametables, nametable, cell % COLUMNS, cell / COLUMNS, result->tiles[static_cast<size_t>(cell)]);
        if (palettes)
            qor::nametable::SetAttribute(nametables, nametable, cell, result->attrs[static_cast<size_t>(cell)]);
    }
    krl::CallScript(SurfUpdateAll);
    // The second corner is inclusive, hence the -1: a 3 by 2 block dropped at column 5, row 4
    // selects (5, 4) to (7, 5).
    g.set_namtileselection(
        qor::TableOf(std::vector<int>{column, row, column + result->width - 1, row + result->height - 1}));
    // Has to follow the new selection, from which it works out the bounds and the list of selected
    // tiles again.
    krl::CallScript(GetAllSelectedNamTiles);
    krl::CallScript(SelectionChangedTrue);
    krl::CallScript(SetQorUnsaved);
    g.set_lastcontextselection(qor::context::NAMETABLE);
}

}  // namespace

KRL_EVENT(obj_tileswappernam, Create_0)
{
    NamTileSwapper self(krl::Self());
    // How far into its tile the block was grabbed: pixel 21 gives 5.
    self.set_offx(std::fmod(g.nampixelx(), T));
    self.set_offy(std::fmod(g.nampixely(), T));
    std::vector<int> cells;
    const krl::Value selection = g.namtileselection();
    // A first corner of -1 means no selection, and equal corners mean one cell. Only a larger
    // selection is listed row by row; with its left at 3 and top at 2, the first cell is 3 + 32 *
    // 2 = 67.
    if (selection[0] != -1 && selection[1] != -1 && (selection[0] != selection[2] || selection[1] != selection[3])) {
        for (int j = 0; j < Int(g.namselh()); ++j)
            for (int i = 0; i < Int(g.namselw()); ++i)
                cells.push_back(Int(g.namsell()) + i + COLUMNS * (Int(g.namselu()) + j));
    } else {
        // Uses the stored bounds' top-left cell, even when the selection itself is unset.
        const int cell = Int(g.namsell()) + COLUMNS * Int(g.namselu());
        cells.push_back(cell);
        krl::CallScript(log, "!!!!!!!!!!!!!!!!!!!!!tilestoswap:", cell);
    }
    g.set_namtilestoswapA(qor::TableOf(cells));
    g.set_namtilestoswapB(krl::Value::Array());
    self.set_subpal1(0);
    // Cut once at pickup, so the dragged picture stays the same while the mouse moves.
    self.set_spr(CellsPicture().Int());
}

KRL_EVENT(obj_tileswappernam, Step_0)
{
    NamTileSwapper self(krl::Self());
    // Drop is only handed over here; StepDrag decides when it runs.
    qor::tools::StepDrag(self, NamArea(), g.viewpixelx(), g.viewpixely(), g.viewz(), Drop);
}

KRL_EVENT(obj_tileswappernam, Draw_64)
{
    const NamTileSwapper self(krl::Self());
    if (!krl::sprite_exists(self.spr()).Truthy())
        return;
    // Away from the nametable just the block's outline is drawn.
    if (g.mousecontext() != qor::context::NAMETABLE) {
        qor::tools::DrawDragOutline(self.spr(), g.viewz());
        return;
    }
    qor::tools::DrawDragImage(self.spr(), self.x(), self.y(), g.viewz(), NamArea(), Int(self.subpal1()));
}
