// The preview module: the screen as the console puts it out (modules/kernels/PreviewModel.h gives
// the limits, the switch column and the layers), with the nametable overview map to move it.

#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"
#include "modules/Modules.h"
#include "modules/SurfaceParts.h"
#include "modules/kernels/PreviewModel.h"
#include "nametable/Nametable.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "palette/SwapShaders.h"
#include "shell/kernels/MouseContexts.h"
#include "shell/kernels/SurfaceNumbers.h"
#include "ui/Ui.h"

namespace {

using qor::modules::PreviewSwitch;
using Var = QorController::Var;

constexpr int SWITCH_STYLE = 9;

// Turns a kernel array with one limit per zoom level into the table form that the controller's
// variables take.
krl::Value Limits(const std::array<int, qor::modules::PREVIEW_ZOOM_LEVELS>& limits) { return qor::TableOf(limits); }

// Maps a switch to the controller variable with its button definition. A new PreviewSwitch needs a
// case here and in State; without one it gets an empty value here and 0 there.
krl::Value Definition(PreviewSwitch which)
{
    switch (which) {
    case PreviewSwitch::Sprites:
        return g.get(Var::btn_drawspr);
    case PreviewSwitch::SpriteLimit:
        return g.get(Var::oam_btn_sprlimit);
    case PreviewSwitch::Flicker:
        return g.get(Var::oam_btn_flickermode);
    case PreviewSwitch::Overscan:
        return g.get(Var::nam_btn_overscantoggle);
    case PreviewSwitch::Background:
        return g.get(Var::btn_drawbg);
    case PreviewSwitch::LeftBackground:
        return g.get(Var::btn_drawleftbg);
    case PreviewSwitch::LeftSprites:
        return g.get(Var::btn_drawleftspr);
    }
    return krl::Value();
}

// The switch's starting position. The sprite limit, flicker and overscan settings go through
// kernel functions that turn them into a switch state, while the others are passed on as they are.
krl::Value State(PreviewSwitch which)
{
    switch (which) {
    case PreviewSwitch::Sprites:
        return g.drawsprites();
    case PreviewSwitch::SpriteLimit:
        return qor::modules::SpriteLimitState(g.spritelimit());
    case PreviewSwitch::Flicker:
        return qor::modules::FlickerState(g.flickermode());
    case PreviewSwitch::Overscan:
        return qor::modules::OverscanState(g.overscan().Real());
    case PreviewSwitch::Background:
        return g.drawbg();
    case PreviewSwitch::LeftBackground:
        return g.leftcolbg();
    case PreviewSwitch::LeftSprites:
        return g.leftcolspr();
    }
    return 0;
}

// Applies krl's own truth rule to the number instead of C++'s test for nonzero, so the drawing
// judges a flag as script code does.
bool On(double flag) { return krl::Value(flag).Truthy(); }

}  // namespace

// The generic setup runs first. The kernel then gives each row's offset from the workspace top,
// and the switches are created in the order of PREVIEW_SWITCH_ROWS.
KRL_SCRIPT(ModulePrevInit)
{
    krl::CallScript(GenericModuleInit);
    g.set_viewxmax(Limits(qor::modules::PREVIEW_VIEW_X_MAX));
    g.set_viewymax(Limits(qor::modules::PREVIEW_VIEW_Y_MAX));
    const qor::modules::PreviewColumn column
        = qor::modules::LayOutPreviewColumn(krl::ToInt(g.generic_btn_space()), krl::ToInt(g.margin()));
    const double x = g.right_area_x(), top = g.workspace_y(), width = g.generic_btn_w();
    for (size_t n = 0; n < qor::modules::PREVIEW_SWITCH_ROWS.size(); ++n) {
        const qor::modules::PreviewSwitchRow& row = qor::modules::PREVIEW_SWITCH_ROWS[n];
        const krl::Value definition = Definition(row.which);
        krl::CallScript(CreateSwitch, x, top + column.y[n], width, definition, definition[1], SWITCH_STYLE,
            State(row.which), row.tooltip, krl::Value());
    }
    krl::CallScript(Separate, x, top + column.separatorY, column.separatorSpace);
    krl::CallScript(CreateEmphBtns);
}

KRL_SCRIPT(ModulePrevStep)
{
    krl::CallScript(Flicker);
    krl::CallScript(NamMapStep);
}

// Each layer is painted over the one before, so the order of calls is the stacking order:
// backdrop, sprites behind, background, sprites in front, and the map last.
KRL_SCRIPT(ModulePrevDraw)
{
    krl::CallScript(PaletteDraw);
    const double x = g.workspace_x(), y = g.workspace_y();
    // The plan holds a sprite or background part only if that layer is to be drawn, so each part
    // is tested before it is dereferenced.
    const qor::modules::PreviewLayers layers
        = qor::modules::PlanPreview({g.viewx(), g.viewy(), g.viewz(), double(g.canvaswid()), double(g.canvashei())},
            {On(g.drawsprites()), On(g.drawbg()), On(g.leftcolspr()), On(g.leftcolbg())}, x, y);
    // The far corner is inclusive, hence the minus one: a backdrop 256 wide at x = 0 ends at 255.
    krl::CallScript(DrawBGColorRect, x, y, x + layers.backdropWidth - 1, y + layers.backdropHeight - 1);
    if (layers.sprites)
        qor::modules::DrawSpriteLayer(g.backsurf(), 0, *layers.sprites);
    if (layers.background) {
        if (qor::modules::SurfaceExists(g.fournamssurf())) {
            // The palette swap encloses just the nametable surface. It has to be reset before the
            // front sprites, or they would be drawn through it too.
            krl::CallScript(pal_swap_set_nam, g.bothpalsrgba());
            qor::modules::DrawSurfacePart(g.fournamssurf(), *layers.background);
            krl::CallScript(pal_swap_reset_nam);
        } else {
            // With the surface gone, the background is left out of this frame and its rendering is
            // requested instead.
            g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
        }
    }
    if (layers.sprites)
        qor::modules::DrawSpriteLayer(g.frontsurf(), 1, *layers.sprites);
    krl::CallScript(DrawNamMap);
}

// (): the nametable module's context: over the canvas when a tile is under the pointer.
KRL_SCRIPT(PrevGetContext)
{
    // The tile is stored even when it is negative, which means none is under the pointer. The
    // mouse context then keeps its value.
    g.set_namtile(krl::CallScript(GetNamTile, krl::device_mouse_x(0), krl::device_mouse_y(0), 1).Int());
    if (g.namtile() >= 0)
        g.set_mousecontext(qor::context::NAMETABLE);
}
