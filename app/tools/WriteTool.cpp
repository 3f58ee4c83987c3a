// The write tool's mouse side: a right drag on the nametable sets the write area with the text
// cursor on its top-left cell, a left click moves the cursor; on the CHR page a click picks the tile
// whose key is assigned next, or places the tile in the click direction's run. And its option bar.

#include "tools/WriteTool.h"

#include "base/Controller.h"
#include "base/Selections.h"
#include "base/kernels/CommandTable.h"
#include "chr/Chr.h"
#include "document/Nes.h"
#include "document/Tools.h"
#include "nametable/Nametable.h"
#include "shell/kernels/MouseContexts.h"
#include "shell/kernels/SurfaceNumbers.h"
#include "tools/OptionSwitches.h"
#include "tools/SelectionTools.h"
#include "tools/ToolBinding.h"
#include "tools/ToolGestures.h"
#include "tools/kernels/WriteModel.h"
#include "ui/kernels/MarkedText.h"

QOR_BIND_TOOL(WRITE, WriteTool, WriteTool, WriteOptions)

namespace {

using Var = QorController::Var;
using qor::tools::WriteCell;

constexpr int CELL = qor::nes::TILE_SIZE;
constexpr const char* ASSIGN_KEYS_TIP = qor::tooltip::BtScrChrMappingToggle;
constexpr const char* CLICK_DIRECTION_TIP
    = "Click Direction Mode#\nDefines the behavior of the nametable\nwrite cursor when clicking on CHR page tiles.";

bool IsTile(double tile) { return tile >= 0 && tile < qor::nes::PAGE_TILES; }

krl::Value Pair(double a, double b) { return krl::Value::Array({a, b}); }

// A clicked CHR tile put at (column, row), the nametable marked changed either way.
void AutoPlace(int column, int row)
{
    qor::tools::PlaceTile(column, row, g.chrtile());
    g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
    g.set_namschanged(true);
}

}  // namespace

namespace qor::tools {

void PlaceTile(int column, int row, int tile)
{
    if (g.drawpixeltoggle())
        krl::CallScript(NamSetTile, column, row, tile, krl::Value());
    if (g.drawattrtoggle())
        krl::CallScript(NamSetAttr, g.active_nam(), column + row * nes::NAMETABLE_COLUMNS,
            nes::SubpaletteInHalf(g.activecolindex()));
}

}  // namespace qor::tools

KRL_SCRIPT(WriteOnNam)
{
    const qor::tools::Buttons b = qor::tools::MouseButtons();
    const double tile = g.namtile();
    const int cx = g.nampixelx() / CELL, cy = g.nampixely() / CELL;
    if (b.pressR) {
        krl::CallScript(DestroySelections, true, false, false);
        if (IsTile(tile)) {
            g.set_chrtileselection(Pair(tile, tile));
            g.set_namtileselection(krl::Value::Array({cx, cy, cx, cy}));
        }
    }
    if (b.heldR) {
        if (IsTile(tile)) {
            g.set_namtileselection(2, cx);
            g.set_namtileselection(3, cy);
        }
        krl::CallScript(SelectionChangedTrue);
        g.set_lastcontextselection(qor::context::NAMETABLE);
        krl::CallScript(GetAllSelectedChrTiles);
        krl::CallScript(GetAllSelectedNamTiles);
        g.set_namwritecursor(Pair(0, 0));
    } else if (b.heldL && IsTile(tile)) {
        g.set_chrtileselection(Pair(tile, tile));
        krl::CallScript(SelectionChangedTrue);
        g.set_lastcontextselection(qor::context::NAMETABLE);
        g.set_namwritecursor(Pair(cx - g.namsell(), cy - g.namselu()));
    }
}

// The clicked CHR tile into the one selected cell, which then walks the nametable, or into the next
// cell of the run through a larger selection.
KRL_SCRIPT(TileAutoSet)
{
    const qor::tools::Buttons b = qor::tools::MouseButtons();
    if (!(b.pressL || b.pressR) || !IsTile(g.chrtile()))
        return;
    const int selected = g.allselectednamtiles().ArrayLength();
    const int direction = g.autotileplacer();
    if (selected == 0)
        return;
    if (selected == 1) {
        const WriteCell at{g.namtileselection(0).Int(), g.namtileselection(1).Int()};
        AutoPlace(at.x, at.y);
        const WriteCell next
            = qor::tools::AutoPlaceStep(direction, at, qor::nes::NAMETABLE_COLUMNS, qor::nes::NAMETABLE_ROWS);
        g.set_namtileselection(krl::Value::Array({next.x, next.y, next.x, next.y}));
        krl::CallScript(GetAllSelectedNamTiles);
        return;
    }
    const int w = g.namselw(), h = g.namselh();
    const WriteCell last{g.autotileplacercoords(0).Int(), g.autotileplacercoords(1).Int()};
    const WriteCell cell = last.x == -1 || last.y == -1 ? qor::tools::RunStart(direction, w, h)
                                                        : qor::tools::AutoPlaceStep(direction, last, w, h);
    g.set_autotileplacercoords(Pair(cell.x, cell.y));
    AutoPlace(g.namsell() + cell.x, g.namselu() + cell.y);
}

// The pressed tile takes the next typed key; a tile off the page picks nothing.
KRL_SCRIPT(WriteOnChr)
{
    if (g.tblmapmode()) {
        const qor::tools::Buttons b = qor::tools::MouseButtons();
        if ((b.pressL || b.pressR) && IsTile(g.chrtile()))
            g.set_tbltile(g.chrtile());
    } else if (g.autotileplacer() > qor::tools::PLACE_OFF) {
        krl::CallScript(TileAutoSet);
    }
}

// (context)
KRL_SCRIPT(WriteTool)
{
    if (arg(0).Int() == qor::context::NAMETABLE)
        krl::CallScript(WriteOnNam);
    else
        krl::CallScript(WriteOnChr);
}

// Assign keys starts on while no tile has a key.
KRL_SCRIPT(WriteOptions)
{
    g.set_tblmapmode(qor::tools::EmptyMap(qor::ui::FromUtf8(g.tblchrs())));
    qor::tools::AddDrawSwitches(0, qor::tools::DRAW_ATTRIBUTES_TIP);
    krl::Value options = g.activeoptions();
    const double x = g.workspace_x() + g.tooloptions_btn_w() + g.margin(), y = g.tooloptions_y();
    options.SetAt(2, qor::tools::OptionSwitch(Var::nam_btn_chrmappingtoggle, x, y, g.tblmapmode(), ASSIGN_KEYS_TIP));
    options.SetAt(3,
        qor::tools::OptionSwitch(
            Var::nam_btn_autoplacertoggle, x, y + g.generic_btn_space(), g.autotileplacer(), CLICK_DIRECTION_TIP));
    g.set_activeoptions(options);
}
