// The modules that hold no editor of their own (metatile sets, animation, objects, cut): the common
// frame, the palette panel, the tint row and the active tool's options. They differ only in the
// pattern table whose page the CHR views show.

#include "modules/Modules.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

void PlaceholderInit(int page)
{
    krl::CallScript(GenericModuleInit);
    g.set_active_chr(page);
    krl::CallScript(CreateEmphBtns);
    krl::CallScript(CreateToolOptionsBtns);
}

// Only the temporary pan, and only on the editor's own layer.
void PlaceholderStep()
{
    if (g.contextlayer() == 0)
        krl::CallScript(HKPanModifier);
}

void PlaceholderDraw() { krl::CallScript(PaletteDraw); }

}  // namespace

KRL_SCRIPT(ModuleMtsInit) { PlaceholderInit(g.bgbank()); }
KRL_SCRIPT(ModuleMtsStep) { PlaceholderStep(); }
KRL_SCRIPT(ModuleMtsDraw) { PlaceholderDraw(); }

KRL_SCRIPT(ModuleAniInit) { PlaceholderInit(g.bgbank()); }
KRL_SCRIPT(ModuleAniStep) { PlaceholderStep(); }
KRL_SCRIPT(ModuleAniDraw) { PlaceholderDraw(); }

KRL_SCRIPT(ModuleObjInit) { PlaceholderInit(g.sprbank()); }
KRL_SCRIPT(ModuleObjStep) { PlaceholderStep(); }
KRL_SCRIPT(ModuleObjDraw) { PlaceholderDraw(); }

KRL_SCRIPT(ModuleCutInit) { PlaceholderInit(g.bgbank()); }
KRL_SCRIPT(ModuleCutStep) { PlaceholderStep(); }
KRL_SCRIPT(ModuleCutDraw) { PlaceholderDraw(); }
