// The tile tool: whole 8x8 tiles selected with the right button (or Shift with the left) on the
// nametable and CHR views and copied into the stamp, the stamp pasted with the left button, a
// drag-swap started with Ctrl and a press; a right click on the nametable also takes the cell's CHR
// tile and sub-palette.

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "base/Selections.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/OptionSwitches.h"
#include "tools/SelectionTools.h"
#include "tools/ToolBinding.h"
#include "tools/ToolGestures.h"
#include "document/Tools.h"
#include "tools/kernels/SelectionModel.h"

// Turns one frame's mouse state into selecting, copying, pasting or drag-swapping whole tiles.
// ToolStep runs the bound scripts while a button is held, and they hand over to a handler for the
// canvas, which asks a gesture kernel which steps apply and carries them out in order. Selections,
// stamp settings and the swapper live in globals and instances, so a gesture continues from what
// earlier frames left there. After a drag or swap changes a selection, the GetAllSelected scripts
// run again so that the tile lists follow it.
QOR_BIND_TOOL(TILE, TileTool, TileToolRMB, TileOptions)

namespace {

using Var = QorController::Var;

constexpr int CELL = 8;
constexpr const char* AUTO_COPY_TIP
    = "Auto Copy Selection#\nAutomatically copies the area after making a selection.\n\nDoes not auto copies "
      "single pixel selections, meaning you can\nstill do those to position the cursor to mark where to paste "
      "images to.\n\nNote that single tile selections will be auto copied.";

// Tile numbers fit a byte, 0 to 255; anything else, such as -1, must not reach a selection.
bool IsTile(double tile) { return tile >= 0 && tile <= 255; }

// A CHR selection is a first and a last tile, so tile 7 alone is {7, 7}.
krl::Value Pair(double tile) { return krl::Value::Array({tile, tile}); }

void CopyStamp() { krl::CallScript(StampCopy, false, false); }

void PasteStamp() { krl::CallScript(StampPaste, false, krl::Value(), krl::Value()); }

// The swapper of `object` made one depth step in front of the controller.
void CreateSwapper(double object)
{
    // Settle later turns this flag into a reorder of the selections and a snapshot.
    krl::CallScript(SelectionChangedTrue);
    // Needs the controller as the running instance, since its depth is read from Self: depth 100
    // puts the swapper at 99.
    krl::instance_create_depth(0, 0, krl::Self().Member(krl::Field<"depth">).Real() - 1, object);
}

bool OneTile(const qor::tools::Corners& c) { return c.x1 == c.x2 && c.y1 == c.y2; }

}  // namespace

// (rightButton): 1 when the right button's script calls it.
KRL_SCRIPT(TileOnNam)
{
    // With both buttons held, ToolStep runs this twice in a frame, first with 0 and then with 1;
    // the flag tells the kernel which call it is.
    const qor::tools::GestureSteps steps = qor::tools::TileOnNamFrame(qor::tools::MouseButtons(), arg(0).Int() == 1);
    const double tile = g.namtile();
    // Division truncates toward zero: pixel 17 is cell 2, but -3 gives 0, so the cell alone cannot
    // show that the mouse is off the view. IsTile guards that.
    const int tx = g.nampixelx() / CELL, ty = g.nampixely() / CELL;
    if (steps.start) {
        // Saved at the start because the drag step overwrites the CHR selection on each run.
        g.set_tempchrtileselection(g.chrtileselection(0).Real());
        krl::CallScript(DestroySelections, true, false, false);
        if (IsTile(tile))
            g.set_namtileselection(krl::Value::Array({tx, ty, tx, ty}));
    }
    if (steps.drag) {
        if (IsTile(tile)) {
            // Only the far corner moves; the corner set at the press stays as the anchor.
            g.set_namtileselection(2, tx);
            g.set_namtileselection(3, ty);
        }
        krl::CallScript(SelectionChangedTrue);
        g.set_lastcontextselection(qor::context::NAMETABLE);
        krl::CallScript(GetAllSelectedChrTiles);
        krl::CallScript(GetAllSelectedNamTiles);
        const bool one = OneTile(qor::tools::CornersOf(g.namtileselection()));
        // One cell selects its own tile in CHR, a larger block brings back the tile saved at the
        // press. With 5 saved and a press on tile 9, the pair is {9, 9}, then {5, 5} once the drag
        // spans two cells.
        g.set_chrtileselection(Pair(one ? tile : g.tempchrtileselection()));
        if (g.autocopyselection())
            CopyStamp();
    }
    if (steps.paste)
        PasteStamp();
    if (!steps.swap || krl::instance_exists(qor::object::obj_tileswapper).Truthy() || !IsTile(tile))
        return;
    const qor::tools::Corners selection = qor::tools::CornersOf(g.namtileselection());
    // Without a selection of several cells, the block to drag is built from the pressed cell and
    // the selection size; a larger selection is dragged as it stands.
    if (selection.x1 == -1 || selection.y1 == -1 || OneTile(selection)) {
        const qor::tools::Corners block = qor::tools::SwapBlock(tx, ty, g.namselw(), g.namselh());
        g.set_namtileselection(qor::tools::CornerArray(block));
        krl::CallScript(GetAllSelectedNamTiles);
    }
    // The swapper is made while the selection still stands. Clearing it first would leave nothing
    // selected at its creation.
    CreateSwapper(qor::object::obj_tileswappernam);
    krl::CallScript(DestroySelections, true, false, false);
    krl::CallScript(GetAllSelectedNamTiles);
    krl::CallScript(GetAllSelectedChrTiles);
    krl::CallScript(SurfUpdateAll);
}

KRL_SCRIPT(TileOnChr)
{
    const qor::tools::GestureSteps steps = qor::tools::TileOnChrFrame(qor::tools::MouseButtons());
    const double tile = g.chrtile();
    if (steps.start) {
        krl::CallScript(DestroySelections, false, false, true);
        if (IsTile(tile))
            g.set_chrtileselection(Pair(tile));
    }
    if (steps.drag) {
        // Moves the last tile only, so a drag back from 5 to 2 holds {5, 2} until the selections
        // are reordered.
        if (IsTile(tile))
            g.set_chrtileselection(1, tile);
        krl::CallScript(SelectionChangedTrue);
        g.set_lastcontextselection(qor::context::CHR);
        krl::CallScript(GetAllSelectedChrTiles);
        // Any answer but Copy drops the stamp's surfaces, whereas the nametable drag leaves the
        // stamp alone when auto copy is off.
        if (qor::tools::ChrTileStamp(g.autocopyselection(), g.chrtileselection(0).Int(), g.chrtileselection(1).Int())
            == qor::tools::StampChange::Copy)
            CopyStamp();
        else
            krl::CallScript(DestroyStampSurfs);
    }
    if (steps.swap && !krl::instance_exists(qor::object::obj_tileswapper).Truthy() && IsTile(tile)) {
        const int first = g.chrtileselection(0).Int(), last = g.chrtileselection(1).Int();
        // With {4, 4} selected, a press on tile 9 drags 9; a range such as {0, 2} is kept whole.
        if (first == -1 || last == -1 || first == last) {
            g.set_chrtileselection(Pair(tile));
            krl::CallScript(GetAllSelectedChrTiles);
        }
        CreateSwapper(qor::object::obj_tileswapper);
        krl::CallScript(DestroySelections, false, false, true);
        krl::CallScript(GetAllSelectedChrTiles);
        krl::CallScript(SurfUpdateAll);
    }
    if (steps.paste)
        PasteStamp();
}

// (canvas)
KRL_SCRIPT(TileTool)
{
    // Other canvases, such as the sprite screen, fall through and do nothing.
    if (arg(0).Int() == qor::context::NAMETABLE)
        krl::CallScript(TileOnNam, 0);
    else if (arg(0).Int() == qor::context::CHR)
        krl::CallScript(TileOnChr);
}

// (canvas): on the nametable the selection, then the sub-palette under the mouse.
KRL_SCRIPT(TileToolRMB)
{
    if (arg(0).Int() == qor::context::NAMETABLE) {
        krl::CallScript(TileOnNam, 1);
        krl::CallScript(GetPixelColor, arg(0), false);
    } else if (arg(0).Int() == qor::context::CHR) {
        krl::CallScript(TileOnChr);
    }
}

KRL_SCRIPT(TileOptions)
{
    // Set before the switch below reads it, so super tiling shows as on whenever these options are
    // built.
    g.set_supertiling(true);
    qor::tools::AddDrawSwitches(0, qor::tools::DRAW_ATTRIBUTES_TIP);
    // Read after AddDrawSwitches, whose buttons come first in the list; the two made here take
    // places 2 and 3.
    krl::Value options = g.activeoptions();
    const double x = g.workspace_x() + g.tooloptions_btn_w() + g.margin(), y = g.tooloptions_y();
    options.SetAt(
        2, qor::tools::OptionSwitch(Var::nam_btn_supertiling, x, y, g.supertiling(), qor::tools::SUPER_TILING_TIP));
    options.SetAt(3,
        qor::tools::OptionSwitch(
            Var::nam_btn_autocopytoggle, x, y + g.generic_btn_space(), g.autocopyselection(), AUTO_COPY_TIP));
    // The option bar's rebuild destroys the buttons listed here, so a button left out would
    // outlive its tool.
    g.set_activeoptions(options);
}
