// The metatile module: the set in use under its name, drawn from its sprites, with the commands
// that change it and the CHR view of the background's page.

#include "GameNames.h"
#include "modules/Modules.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int BUTTON_STYLE = 8;  // the plain command button
constexpr double GRID_TOP = 16;
constexpr double LABEL_TOP = 4;

}  // namespace

KRL_SCRIPT(ModuleMttInit)
{
    krl::CallScript(GenericModuleInit);
    g.set_selected_mtt(-1);
    g.set_active_chr(g.bgbank());
    const double step = g.generic_btn_space() - g.margin();
    double y = g.workspace_y();
    for (const krl::Value& button : {g.mtt_btn_gen(), g.mtt_btn_clrsel(), g.mtt_btn_clr()}) {
        krl::CallScript(CreateButton, g.right_area_x(), y, g.generic_btn_w(), button[0], button[1], BUTTON_STYLE,
            krl::Value(), krl::Value(), krl::Value(), krl::Value());
        y += step;
    }
    krl::instance_create_depth(g.chr_area_x(), g.chr_area_y(), 0, qor::object::obj_chr);
    krl::CallScript(CreateEmphBtns);
    krl::CallScript(CreateToolOptionsBtns);
}

KRL_SCRIPT(ModuleMttStep)
{
    if (g.contextlayer() == 0)
        krl::CallScript(HKPanModifier);
}

KRL_SCRIPT(ModuleMttDraw)
{
    krl::CallScript(PaletteDraw);
    const krl::Value set = g.assets_mtts()[g.active_mtt()];
    krl::draw_set_font(krl::Global<"hexfont">());
    krl::draw_set_halign(0);
    krl::draw_set_valign(0);
    krl::draw_text(g.workspace_x() + g.margin(), g.workspace_y() + LABEL_TOP, krl::Value("Metatiles set: ") + set[0]);
    // A real count, so a ragged tail still counts as "some" and the sprites decide what shows.
    if (set[3].ArrayLength() / 8.0 > 0)
        krl::CallScript(DrawMetatiles, g.workspace_x(), g.workspace_y() + GRID_TOP, g.canvaswid(), set[1], set[2]);
}

// (): the module has no pointer context of its own.
KRL_SCRIPT(MttGetContext) { }
