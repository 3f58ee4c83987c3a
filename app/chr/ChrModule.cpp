// The CHR module's set-up and its commands: the view area and actor, the four module widgets or the
// library panel's, the edited page picked on its preview, the two bank switches, the free-tile
// highlight and the key assignment mode.

#include <array>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/kernels/CommandTable.h"
#include "chr/Chr.h"
#include "chr/kernels/ChrOverlays.h"
#include "document/Document.h"
#include "libraries/Libraries.h"
#include "oam/Oam.h"
#include "palette/Palette.h"

namespace {

using Var = QorController::Var;

constexpr int BUTTON_STYLE = 8;
constexpr int SWITCH_STYLE = 9;

// The module's widgets, top to bottom: a button, or a switch showing the flag.
struct ModuleWidget {
    QorController::Handle<krl::kind::Array> definition;
    bool isSwitch;
    const char* tooltip;
};
const std::array<ModuleWidget, 4> WIDGETS{{
    {Var::chr_btn_random, false, qor::tooltip::BtScrRandomCHR},
    {Var::chr_btn_fill, false, qor::tooltip::BtScrFillCHR},
    {Var::chr_btn_freetiles, true, qor::tooltip::BtScrFreeTiles},
    {Var::chr_btn_chrswap, false, qor::tooltip::BtScrCHRSwap},
}};

void CreateWidgets()
{
    const double step = g.generic_btn_space() - g.margin();
    const double x = g.right_area_x(), width = g.generic_btn_w();
    double y = g.workspace_y();
    for (const ModuleWidget& widget : WIDGETS) {
        const krl::Value definition = g.get(widget.definition);
        if (widget.isSwitch) {
            krl::CallScript(CreateSwitch, x, y, width, definition, definition[1], SWITCH_STYLE,
                g.showfreechrtiles() ? 1 : 0, widget.tooltip);
        } else {
            krl::CallScript(CreateButton, x, y, width, definition[0], definition[1], BUTTON_STYLE, widget.tooltip);
        }
        y += step;
    }
}

// Page `page` edited, the drawing colour moved into the half `bank` names.
void EditPage(int page, const krl::Value& bank)
{
    krl::With(qor::object::g, [page, bank] {
        g.set_active_chr(page);
        g.set_activecolindex(qor::chr::PickedPageColour(g.activecolindex(), bank.Truthy()));
        krl::CallScript(PalSelectionReset);
    });
}

// A bank flag flipped to a truth value; the page it now names becomes the edited one and every
// picture of CHR data is rebuilt.
void SwitchBank(QorController::Handle<krl::kind::Int> bank, ScriptFunction rerender)
{
    krl::With(qor::object::g, [bank, rerender] {
        krl::CallScript(SaveTrue);
        krl::CallScript(SetQorUnsaved);
        const krl::Value flipped(g.get(bank) == 0);
        g.set_value(bank, flipped);
        g.set_value(Var::active_chr, flipped);
        krl::CallScript(SurfUpdateAll);
        if (rerender != nullptr)
            krl::CallScript(rerender);
        krl::CallScript(MttInit);
    });
}

}  // namespace

KRL_SCRIPT(ModuleChrInit)
{
    krl::CallScript(GenericModuleInit);
    g.set_chr_area_x(g.workspace_x() + g.canvaswid() + g.margin());
    g.set_chr_area_y(g.workspace_y());
    g.set_chr_area_w(g.canvaswid());
    g.set_chr_area_h(g.canvaswid());
    g.set_active_chr(0);
    // The shown panel takes the view's place and its buttons the module's column.
    if (!qor::CreateLibraryWidgets()) {
        krl::instance_create_depth(g.chr_area_x(), g.chr_area_y(), 0, qor::object::obj_chr);
        CreateWidgets();
    }
    krl::CallScript(CreateToolOptionsBtns);
    krl::CallScript(CreateEmphBtns);
}

KRL_SCRIPT(BtScrEditChr0) { EditPage(0, g.value(Var::bgbank)); }
KRL_SCRIPT(BtScrEditChr1) { EditPage(1, g.value(Var::sprbank)); }
KRL_SCRIPT(BtScrEditChr2) { EditPage(2, g.value(Var::bgbank)); }

KRL_SCRIPT(BtScrBgbankSwitch) { SwitchBank(Var::bgbank, nullptr); }
KRL_SCRIPT(BtScrSprbankSwitch) { SwitchBank(Var::sprbank, ReRenderOAM); }

KRL_SCRIPT(BtScrChrMappingToggle) { g.set_tblmapmode(!g.tblmapmode()); }

// The highlight is drawn from the flag each frame, so flipping it is all.
KRL_SCRIPT(BtScrFreeTiles) { g.set_showfreechrtiles(!g.showfreechrtiles()); }
