// The OAM module's per-frame scripts: what lies under the mouse, and the step with the hotkeys,
// the flicker, the sprite images' refresh after a release and selection in the sprite memory view.

#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"
#include "document/Tools.h"
#include "nametable/Nametable.h"
#include "oam/Oam.h"
#include "oam/kernels/OamViewModel.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/MouseContexts.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

template <krl::FixedName Name>
bool Held()
{
    return krl::Global<Name>().Truthy();
}

bool Tall() { return g.spr8x16mode(); }

void FlagSpriteImages()
{
    g.set_surfneedsupdate(qor::surface::SPRITES_BEHIND, true);
    g.set_surfneedsupdate(qor::surface::SPRITES_FRONT, true);
    g.set_surfneedsupdate(qor::surface::SPRITE_PICKER, true);
}

void RenderBothLayers()
{
    krl::CallScript(PrerenderOAM, 0);
    krl::CallScript(PrerenderOAM, 1);
}

bool MouseIn(double x, double y, double side)
{
    const double mx = krl::device_mouse_x(0).Real(), my = krl::device_mouse_y(0).Real();
    return mx >= x && mx <= x + side && my >= y && my <= y + side;
}

// A held left button over the CHR view flags the images its tool may change. The tool itself runs
// from the tool dispatch, which hands it the CHR view as its canvas; running it here again would
// repeat each of its steps.
void CanvasFlags()
{
    const double side = g.canvaswid();
    if (MouseIn(g.middle_area_x(), g.workspace_y(), side))
        FlagSpriteImages();
    if (Tall() && MouseIn(g.workspace_x() + side + g.margin(), g.workspace_y(), side)) {
        g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
        FlagSpriteImages();
    }
}

void RefreshAfterRelease()
{
    const qor::oam::ReleaseRefresh refresh = qor::oam::AfterRelease(Tall(), g.active_chr() == g.bgbank());
    if (refresh.all)
        krl::CallScript(SurfUpdateAll);
    for (const int flag : refresh.flags)
        g.set_surfneedsupdate(flag, true);
    if (refresh.renderLayers)
        RenderBothLayers();
}

void MemoryViewSelection()
{
    const bool press = Held<"MouseCheckPressL">() || Held<"MouseCheckPressR">();
    const bool held = Held<"MouseCheckL">() || Held<"MouseCheckR">();
    const bool ctrl = krl::keyboard_check(qor::key::CTRL).Truthy(),
               shift = krl::keyboard_check(qor::key::SHIFT).Truthy();
    const int sprite = g.sprtile();
    // A Shift press takes the touching group through the selection command, which selects it.
    qor::oam::Selection group;
    if (press && shift && !ctrl) {
        krl::CallScript(SelectSpriteGroup);
        group = qor::SelectedSprites();
    }
    const qor::oam::MouseSelection outcome
        = qor::oam::MemorySelect(qor::SelectedSprites(), press, held, ctrl, shift, sprite, group);
    if (outcome.pressed)
        g.set_lastcontextselection(qor::context::SPRITE_MEMORY);
    if (!outcome.changed)
        return;
    g.set_selectedsprites(qor::TableOf(outcome.selection));
    krl::CallScript(SelectionChangedTrue);
}

}  // namespace

// The hotkeys wait while a popup is open; everything else runs. Flags set here reach the tool
// dispatch of the next frame.
KRL_SCRIPT(ModuleOamStep)
{
    if (g.contextlayer() == 0) {
        krl::CallScript(NamHotkeys);
        krl::CallScript(HKOam);
        krl::CallScript(HKCHR);
    }
    krl::CallScript(ClampNamView);
    krl::CallScript(Flicker);
    if (Held<"MouseCheckL">() && g.activetool() != -1)
        CanvasFlags();
    else if (Held<"MouseCheckReleaseL">())
        RefreshAfterRelease();
    if (g.mousecontext() == qor::context::SPRITE_MEMORY)
        MemoryViewSelection();
}

// The nametable view wins; over the sprite memory view the hovered sprite and its bytes are kept
// for the status line. Elsewhere the sprite variables stay as they were.
KRL_SCRIPT(OamGetContext)
{
    const krl::Value mx = krl::device_mouse_x(0), my = krl::device_mouse_y(0);
    g.set_namtile(krl::CallScript(GetNamTile, mx, my, true).Int());
    if (g.namtile() >= 0) {
        g.set_mousecontext(qor::context::SCREEN);
        return;
    }
    const double px = mx.Real() - g.oamp_x(), py = my.Real() - g.palette_y();
    const std::optional<int> sprite = qor::oam::MemoryCellAt(px, py, Tall());
    if (!sprite)
        return;
    g.set_mousecontext(qor::context::SPRITE_MEMORY);
    g.set_sprpixelx(px);
    g.set_sprpixely(py);
    g.set_sprtile(*sprite);
    g.set_sprtiley(krl::CallScript(SpriteGetY, *sprite).Int());
    g.set_sprtileid(krl::CallScript(SpriteGetID, *sprite).Int());
    g.set_sprtileattr(krl::CallScript(SpriteGetAttr, *sprite).Int());
    g.set_sprtilex(krl::CallScript(SpriteGetX, *sprite).Int());
}
