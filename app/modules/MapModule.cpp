// The map module: a second view of the active nametable with its sprite layers, selections and
// status line, taking the nametable and CHR keys (modules/kernels/MapView.h places the layers).

#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "modules/Modules.h"
#include "modules/SurfaceParts.h"
#include "modules/kernels/MapView.h"
#include "nametable/Nametable.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "palette/SwapShaders.h"
#include "shell/kernels/SurfaceNumbers.h"

// GenericModuleInit runs first, then the CHR view is put on the background's page, the page the
// nametable's tiles use.
KRL_SCRIPT(ModuleMapInit)
{
    krl::CallScript(GenericModuleInit);
    g.set_active_chr(g.bgbank());
    krl::CallScript(CreateEmphBtns);
    krl::CallScript(CreateToolOptionsBtns);
}

KRL_SCRIPT(ModuleMapStep)
{
    // Keys count only while contextlayer is 0. The clamp below stands outside the test, so the
    // view is also clamped on steps that take no keys, and after any move the keys made.
    if (g.contextlayer() == 0) {
        krl::CallScript(NamHotkeys);
        krl::CallScript(HKCHR);
    }
    krl::CallScript(ClampNamView);
}

KRL_SCRIPT(ModuleMapDraw)
{
    const double x = g.workspace_x(), y = g.workspace_y();
    const qor::modules::NamView view{g.viewx(), g.viewy(), g.viewz(), double(g.canvaswid()), double(g.canvashei())};
    const qor::modules::SurfacePart sprites = qor::modules::MapSpriteLayer(view, x, y);
    krl::CallScript(PaletteDraw);
    // The far corner is inclusive, hence the - 1: at x = 0 with a canvas 256 wide the rectangle
    // ends on pixel 255.
    krl::CallScript(DrawBGColorRect, x, y, x + g.canvaswid() - 1, y + g.canvashei() - 1, krl::Value());
    // Read once, so the back and front sprite layers agree within a frame.
    const bool drawSprites = g.drawsprites();
    if (drawSprites)
        qor::modules::DrawSpriteLayer(g.backsurf(), 0, sprites);
    if (qor::modules::SurfaceExists(g.fournamssurf())) {
        // An empty result means there is nothing of the nametable to draw, and the palette swap is
        // then never set.
        if (const auto nametable = qor::modules::MapNametableLayer(view, g.active_nam(), x, y)) {
            // The swap encloses just the nametable surface. Without the reset, the front sprites
            // and the selections drawn next would go through it too.
            krl::CallScript(pal_swap_set_nam, g.bothpalsrgba());
            qor::modules::DrawSurfacePart(g.fournamssurf(), *nametable);
            krl::CallScript(pal_swap_reset_nam);
        }
    } else {
        // Surfaces can vanish at any time, so a missing one is requested here and this frame goes
        // without the nametable.
        g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
    }
    if (drawSprites)
        qor::modules::DrawSpriteLayer(g.frontsurf(), 1, sprites);
    krl::CallScript(DrawNamSelectedTile);
    krl::CallScript(DrawNamSelectedPixels);
    krl::CallScript(DrawNamStats);
}
