// The modules: their dispatch once per step and once per frame, their common set-up, the commands
// that switch to them, and which side of the pattern tables the current one works on.

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "document/Tools.h"
#include "libraries/kernels/LibraryModel.h"
#include "palette/Palette.h"
#include "shell/ModuleTable.h"
#include "shell/kernels/ModuleNumbers.h"

namespace {

bool CurrentModuleIsOneOf(std::initializer_list<int> modules)
{
    for (const int module : modules) {
        if (g.currentmodule() == module)
            return true;
    }
    return false;
}

const qor::Module* Current() { return qor::FindModule(g.currentmodule()); }

// A module command's body, on the controller whoever runs it: a switch only when the module is not
// already the current one, with the tool checked against the new module before its init runs. A
// module without a library panel closes it: shown, it would hold the tools back there.
void SwitchTo(int number)
{
    krl::With(qor::object::g, [number] {
        if (g.currentmodule() == number)
            return;
        g.set_currentmodule(number);
        if (qor::libraries::DataKindOfModule(number) == nullptr)
            g.set_librariestoggle(false);
        krl::CallScript(ToolActiveCheck);
        krl::CallScript(qor::FindModule(number)->init);
    });
}

}  // namespace

// (): the nametable, CHR, metatile, map, preview and debug modules work on the background table.
KRL_SCRIPT(BgModule)
{
    result = krl::Value(CurrentModuleIsOneOf({qor::module::NAMETABLE, qor::module::CHR, qor::module::METATILES,
        qor::module::MAP, qor::module::PREVIEW, qor::module::DEBUG}));
}

// (): the modules that show sprite pages.
KRL_SCRIPT(SprModule)
{
    const qor::Module* module = Current();
    result = krl::Value(module != nullptr && module->sprites);
}

// (): a place to stop in a debugger. The Shift test it once made left nothing behind, so it has no
// body.
KRL_SCRIPT(halt) { }

KRL_SCRIPT(ModulesInit) { krl::CallScript(ResetViews); }

// (): the current module's step, unless a modal layer is open.
KRL_SCRIPT(ModuleStep)
{
    const qor::Module* module = Current();
    if (g.contextlayer() < 0 || module == nullptr)
        return;
    krl::CallScript(module->step);
}

// (): the current module's pointer context, unless a modal layer is open.
KRL_SCRIPT(GetMouseContext)
{
    const qor::Module* module = Current();
    if (g.contextlayer() < 0 || module == nullptr || module->context == nullptr)
        return;
    krl::CallScript(module->context);
}

// (): the surfaces brought in step first, then the current module (modal layer or not), the label
// of the masks and the toolbar.
KRL_SCRIPT(ModuleDraw)
{
    krl::CallScript(SurfacesUpdater);
    if (const qor::Module* module = Current())
        krl::CallScript(module->draw);
    if (!g.librariestoggle() && !CurrentModuleIsOneOf({qor::module::DEBUG, qor::module::HEX, qor::module::PALETTE})) {
        krl::draw_set_halign(0);
        krl::draw_set_valign(0);
        krl::draw_set_colour(g.c_button_text());
        krl::draw_set_font(krl::Global<"segafont">());
        krl::draw_text(g.middle_area_x() + 5, g.workspace_y() + 258, "Masks:");
    }
    krl::CallScript(ToolbarDraw);
}

// (): the current module set up again, when it is one that is.
KRL_SCRIPT(CurrModuleInit)
{
    krl::With(qor::object::g, [] {
        const qor::Module* module = Current();
        if (module != nullptr && module->reinitialised)
            krl::CallScript(module->init);
    });
}

KRL_SCRIPT(RefreshModule)
{
    krl::CallScript(ToolActiveCheck);
    krl::CallScript(CurrModuleInit);
}

// (n): the modules that can be gone to directly.
KRL_SCRIPT(ModuleGo)
{
    const double n = arg(0).Real();
    if (n == 1)
        krl::CallScript(BtScrModuleNam);
    else if (n == 3)
        krl::CallScript(BtScrModuleChr);
    else if (n == 5)
        krl::CallScript(BtScrModuleMtt);
    else if (n == 12)
        krl::CallScript(BtScrModulePrev);
}

// (): what every module's set-up does first. The key-assigning mode ends with the module.
KRL_SCRIPT(GenericModuleInit)
{
    krl::CallScript(InitViewMax);
    krl::CallScript(ClearBtns);
    krl::CallScript(UpdateActivecolorindex);
    krl::CallScript(UpdateChrSelection);
    g.set_tblmapmode(false);
}

KRL_SCRIPT(BtScrModuleNam) { SwitchTo(1); }
KRL_SCRIPT(BtScrModuleOam) { SwitchTo(2); }
KRL_SCRIPT(BtScrModuleChr) { SwitchTo(3); }
KRL_SCRIPT(BtScrModulePal) { SwitchTo(4); }
KRL_SCRIPT(BtScrModuleMtt) { SwitchTo(5); }
KRL_SCRIPT(BtScrModuleMap) { SwitchTo(6); }
KRL_SCRIPT(BtScrModuleMts) { SwitchTo(7); }
KRL_SCRIPT(BtScrModuleAni) { SwitchTo(8); }
KRL_SCRIPT(BtScrModuleObj) { SwitchTo(9); }
KRL_SCRIPT(BtScrModuleCut) { SwitchTo(10); }
KRL_SCRIPT(BtScrModulePrev) { SwitchTo(12); }
KRL_SCRIPT(BtScrModuleDebug) { SwitchTo(13); }
KRL_SCRIPT(BtScrModuleHex) { SwitchTo(14); }
