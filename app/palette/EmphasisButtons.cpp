// The row of tint switches (greyscale and the three emphasis bits) that the modules place after
// their own widgets; it shows the settings as they stand when it is made.

#include "palette/Palette.h"
#include "palette/kernels/EmphasisRow.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Var = QorController::Var;

constexpr int SWITCH_STYLE = 9;
constexpr const char* TOOLTIP = "Emphasis bits#\nThese options apply a tint to the displayed screen.";

struct EmphasisSwitch {
    QorController::Handle<krl::kind::Any> definition;
    QorController::Handle<krl::kind::Real> flag;
};
// In the row's order, left to right.
constexpr std::array<EmphasisSwitch, qor::palette::EMPHASIS_SWITCHES> SWITCHES{{
    {Var::btn_emphgray, Var::graymode},
    {Var::btn_emphred, Var::emphred},
    {Var::btn_emphgreen, Var::emphgreen},
    {Var::btn_emphblue, Var::emphblue},
}};

}  // namespace

KRL_SCRIPT(CreateEmphBtns)
{
    const int y = qor::palette::EmphasisRowTop(krl::ToInt(g.workspace_y()));
    for (size_t n = 0; n < SWITCHES.size(); ++n) {
        const krl::Value definition = g.get(SWITCHES[n].definition);
        const qor::palette::SwitchPlace& place = qor::palette::EMPHASIS_ROW[n];
        krl::CallScript(CreateSwitch, place.x, y, place.width, definition, definition[1], SWITCH_STYLE,
            g.value(SWITCHES[n].flag), TOOLTIP, krl::Value());
    }
}
