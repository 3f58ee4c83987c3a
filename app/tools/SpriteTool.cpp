// The sprite tool: on the screen canvas it picks, selects, group-selects and lifts sprites and
// takes the sub-palette of the one it hits; on the CHR canvas it selects tiles, retiles the
// selected sprites and drags tiles onto the screen as new sprites. Each decision is taken in the
// frame of the press; the drags themselves live in the sprite placer.

#include <optional>

#include "base/Controller.h"
#include "base/Selections.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Tools.h"
#include "oam/Oam.h"
#include "oam/SpritePlacer.h"
#include "oam/kernels/PlacerModel.h"
#include "palette/Palette.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/OptionSwitches.h"
#include "tools/SpriteTool.h"
#include "tools/ToolBinding.h"
#include "tools/ToolGestures.h"

QOR_BIND_TOOL(SPRITE, SpriteTool, SpriteToolRMB, SpriteOptions)

namespace {

using Var = QorController::Var;
using qor::tools::Held;
using qor::tools::Mouse;

constexpr int CANVAS_SCREEN = 1;
constexpr int CANVAS_CHR = 2;
constexpr int NO_TILE = -1;
constexpr int NAM_SELECTION_CORNERS = 4;

bool IsTile(int tile) { return tile >= 0 && tile < qor::nes::PAGE_TILES; }

bool ChrSelected() { return g.chrtileselection(0).Int() != NO_TILE && g.chrtileselection(1).Int() != NO_TILE; }

bool NothingSelected()
{
    if (g.chrtileselection(0).Int() != NO_TILE || g.chrtileselection(1).Int() != NO_TILE)
        return false;
    for (int corner = 0; corner < NAM_SELECTION_CORNERS; ++corner)
        if (g.namtileselection(corner).Int() != NO_TILE)
            return false;
    return true;
}

void SelectTile(int tile)
{
    g.set_chrtileselection(krl::Value::Array({tile, tile}));
    krl::CallScript(GetAllSelectedChrTiles);
}

bool IsSelected(int entry)
{
    for (const int selected : qor::SelectedSprites())
        if (selected == entry)
            return true;
    return false;
}

void TakePalette(uint8_t attributes)
{
    g.set_activecolindex(qor::oam::ColourOneEntry(attributes));
    krl::CallScript(PalSelectionReset);
    g.set_truecolor(g.rawattrcolors(g.activecolindex() % qor::nes::SUBPALETTE_COLOURS).Int());
}

void PressOnScreen(bool left)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    const bool shift = Held(qor::key::SHIFT), ctrl = Held(qor::key::CTRL);
    const int hit = qor::oam::SpriteAt(*table, g.nampixelx(), g.nampixely(), g.spr8x16mode());
    const std::optional<qor::oam::Entry> sprite
        = hit >= 0 ? std::optional(qor::oam::EntryAt(*table, hit)) : std::nullopt;
    if (sprite)
        TakePalette(sprite->attributes);
    if (!sprite && left && !shift && !qor::PlacerExists() && ChrSelected()) {
        g.set_selectedsprites(krl::Value::Array());
        qor::StartChrDrag();
        return;
    }
    if (shift && sprite) {
        g.set_sprtile(hit);
        krl::CallScript(SelectSpriteGroup);
        SelectTile(sprite->tile);
    }
    if (!shift && !(sprite && IsSelected(hit))) {
        if (!ctrl)
            g.set_selectedsprites(krl::Value::Array());
        if (sprite) {
            g.set_selectionchanged(true);
            krl::Value selection = g.selectedsprites();
            selection.SetAt(ctrl ? selection.ArrayLength() : 0, hit);
            g.set_selectedsprites(selection);
            SelectTile(sprite->tile);
        }
    }
    if (left && !qor::PlacerExists() && !ctrl && g.selectedsprites().ArrayLength() > 0)
        qor::LiftSelectedSprites();
}

// The retile is an edit of the table like any other: it is marked for undo and as unsaved.
void Retile(int tile)
{
    krl::CallScript(DestroySelections, false, false, true);
    if (!IsTile(tile))
        return;
    g.set_chrtileselection(krl::Value::Array({tile, tile}));
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    const qor::oam::Selection selection = qor::SelectedSprites();
    if (!table || selection.empty())
        return;
    for (const int entry : selection)
        if (qor::oam::IsEntry(entry))
            (*table)[qor::oam::FieldOffset(entry, qor::nes::OAM_TILE)] = static_cast<uint8_t>(tile);
    krl::CallScript(OamChangedTrue);
}

// Whether the selection's corner moved.
bool ExtendChrSelection(int tile)
{
    const bool moved = IsTile(tile) && g.chrtileselection(1).Int() != tile;
    if (IsTile(tile))
        g.set_chrtileselection(1, tile);
    g.set_selectionchanged(true);
    krl::CallScript(GetAllSelectedChrTiles);
    g.set_lastcontextselection(qor::context::CHR);
    if (g.autocopyselection())
        krl::CallScript(StampCopy, false, false);
    return moved;
}

// With nothing selected anywhere the tile under the mouse is carried, and the CHR view is left
// without a selection while it is.
void DragFromChr(int tile)
{
    if (NothingSelected()) {
        krl::CallScript(DestroySelections, false, false, true);
        if (IsTile(tile))
            g.set_chrtileselection(krl::Value::Array({tile, tile}));
        krl::CallScript(GetAllSelectedChrTiles);
        qor::StartChrDrag();
        krl::CallScript(DestroySelections, false, false, true);
        krl::CallScript(GetAllSelectedChrTiles);
    } else if (ChrSelected()) {
        qor::StartChrDrag();
    }
}

}  // namespace

// (ignored): the press on the screen canvas decides, and only its frame changes what the images
// show, so the held frames ask for no rebuild.
KRL_SCRIPT(SpriteOnOam)
{
    const bool left = Mouse<"MouseCheckPressL">();
    if (!left && !Mouse<"MouseCheckPressR">())
        return;
    PressOnScreen(left);
    krl::CallScript(SurfUpdateAll);
}

// The images are rebuilt in the frames that change the table or the selection only: a held button
// that stays on one tile changes neither.
KRL_SCRIPT(SpriteOnChr)
{
    const bool shift = Held(qor::key::SHIFT), pressL = Mouse<"MouseCheckPressL">();
    const int tile = g.chrtile();
    bool changed = false;
    if (Mouse<"MouseCheckPressR">() || (shift && pressL)) {
        Retile(tile);
        changed = true;
    }
    if (Mouse<"MouseCheckR">() || (shift && Mouse<"MouseCheckL">()))
        changed = ExtendChrSelection(tile) || changed;
    if (pressL && !shift && !qor::PlacerExists()) {
        DragFromChr(tile);
        changed = true;
    }
    if (changed)
        krl::CallScript(SurfUpdateAll);
}

// (canvas)
KRL_SCRIPT(SpriteTool)
{
    const int canvas = krl::is_undefined(arg(0)).Truthy() ? -1 : arg(0).Int();
    if (canvas == CANVAS_SCREEN)
        krl::CallScript(SpriteOnOam, 0);
    else if (canvas == CANVAS_CHR)
        krl::CallScript(SpriteOnChr);
}

// (canvas): the same gestures for the right button, then the colour under the mouse.
KRL_SCRIPT(SpriteToolRMB)
{
    const krl::Value canvas = arg(0);
    if (!krl::is_undefined(canvas).Truthy() && canvas.Int() == CANVAS_SCREEN)
        krl::CallScript(SpriteOnOam, 1);
    else
        krl::CallScript(SpriteOnChr);
    krl::CallScript(GetPixelColor, canvas);
}

KRL_SCRIPT(SpriteOptions)
{
    qor::tools::AddDrawSwitches(0, qor::tools::DRAW_ATTRIBUTES_TIP);
}
