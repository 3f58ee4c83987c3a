// The OAM module's set-up: the CHR view on the sprites' page and the column of switches and
// buttons, placed by the layout kernel.

#include <array>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/kernels/CommandTable.h"
#include "oam/Oam.h"
#include "oam/kernels/OamViewModel.h"
#include "palette/Palette.h"

namespace {

using Var = QorController::Var;

// CreateButton and CreateSwitch receive these as their style argument; the test reads the same
// numbers back from the created instances' `type`.
constexpr int BUTTON_STYLE = 8;
constexpr int SWITCH_STYLE = 9;

// The state a switch starts in; buttons have none.
enum class State { Button, DrawBg, SpriteLimit, Flicker, Overscan, TallSprites, SpriteBank };

// One row of the column. Its index is also the index of its place in the layout, so moving a row
// moves the control on screen, and the switches' rows must stay where the layout expects them.
struct Control {
    // A handle to the variable, not its array: CreateControls reads the array through it each time
    // the module is set up.
    QorController::Handle<krl::kind::Array> definition;
    State state;
    const char* tooltip;
};
// Top to bottom, in the order of the layout's shapes.
const std::array<Control, qor::oam::CONTROL_COUNT> CONTROLS{{
    {Var::btn_drawbg, State::DrawBg, qor::tooltip::BtDrawBgSwitch},
    {Var::oam_btn_sprlimit, State::SpriteLimit, qor::tooltip::BtScrSprLimitToggle},
    {Var::oam_btn_flickermode, State::Flicker, qor::tooltip::BtScrSprFlickerMode},
    {Var::nam_btn_overscantoggle, State::Overscan, qor::tooltip::BtScrOverscanToggle},
    {Var::oam_btn_sprmode, State::TallSprites, qor::tooltip::BtScrSprmodeToggle},
    {Var::sprbank_btn_switch, State::SpriteBank, qor::tooltip::BtScrSprbankSwitch},
    {Var::oam_btnclearoam, State::Button, qor::tooltip::BtScrClearOam},
    {Var::oam_btnclearblank, State::Button, qor::tooltip::BtScrClearBlankSprites},
    {Var::oam_btn_randomoam, State::Button, qor::tooltip::BtScrRandomOam},
    {Var::oam_btnflipspritesh, State::Button, qor::tooltip::BtScrFlipSpritesH},
    {Var::oam_btnflipspritesv, State::Button, qor::tooltip::BtScrFlipSpritesV},
    {Var::oam_btnflipgrouph, State::Button, qor::tooltip::BtScrFlipGroupH},
    {Var::oam_btnflipgroupv, State::Button, qor::tooltip::BtScrFlipGroupV},
    {Var::oam_btnsendfront, State::Button, qor::tooltip::BtScrSetSprFront},
    {Var::oam_btnsendback, State::Button, qor::tooltip::BtScrSetSprBack},
    {Var::oam_btnpriorityup, State::Button, qor::tooltip::BtScrSprPriorityUp},
    {Var::oam_btnprioritydown, State::Button, qor::tooltip::BtScrSprPriorityDown},
    {Var::oam_btnselectall, State::Button, qor::tooltip::BtScrSelectAllSprites},
    {Var::oam_btnselectvisible, State::Button, qor::tooltip::BtScrSelectVisibleSprites},
    {Var::oam_btnselectsamepal, State::Button, qor::tooltip::BtScrSelectSamePaletteSprites},
}};

// Any non-zero limit or mode is on, 8 included; the overscan switch has three states.
int InitialState(State state)
{
    // Squeezes a setting into the two states of a plain switch: a sprite limit of 8 gives 1, a
    // limit of 0 gives 0.
    const auto on = [](const krl::Value& v) { return v.Truthy() ? 1 : 0; };
    switch (state) {
    case State::DrawBg:
        return on(g.value(Var::drawbg));
    case State::SpriteLimit:
        return on(g.value(Var::spritelimit));
    case State::Flicker:
        return on(g.value(Var::flickermode));
    case State::Overscan:
        // Passed on unsqueezed, since reducing it to 0 or 1 would lose the third state.
        return g.overscan().Int();
    case State::TallSprites:
        return on(g.value(Var::spr8x16mode));
    case State::SpriteBank:
        return on(g.value(Var::sprbank));
    case State::Button:
        break;
    }
    return 0;
}

void CreateControls()
{
    // The measures are read at set-up time, so the column follows the current window areas. The
    // test calls the kernel with the same five values to get the expected places.
    const qor::oam::ControlColumn column = qor::oam::ControlLayout(
        {g.right_area_x(), g.workspace_y(), g.generic_btn_w(), g.margin(), g.generic_btn_space()});
    for (size_t i = 0; i < CONTROLS.size(); ++i) {
        const Control& control = CONTROLS[i];
        const qor::oam::ControlPlace& place = column.controls[i];
        const krl::Value definition = g.get(control.definition);
        if (control.state == State::Button) {
            // A button takes the first two elements of its definition apart; a switch takes the
            // whole array in the first one's place, and then its starting state before the
            // tooltip.
            krl::CallScript(CreateButton, place.x, place.y, place.width, definition[0], definition[1], BUTTON_STYLE,
                control.tooltip);
        } else {
            krl::CallScript(CreateSwitch, place.x, place.y, place.width, definition, definition[1], SWITCH_STYLE,
                InitialState(control.state), control.tooltip);
        }
    }
    for (const qor::oam::ControlPlace& separator : column.separators)
        krl::CallScript(Separate, separator.x, separator.y, column.separatorSpace);
}

}  // namespace

// Runs the generic set-up first, then picks the shown page before the CHR view is created, and
// adds the module's own column ahead of the shared emphasis and tool option buttons.
KRL_SCRIPT(ModuleOamInit)
{
    krl::CallScript(GenericModuleInit);
    // Replaces whichever page was shown before the module was entered, so the view opens on the
    // one the sprites use.
    g.set_value(Var::active_chr, g.value(Var::sprbank));
    krl::instance_create_depth(g.chr_area_x(), g.chr_area_y(), 0, qor::object::obj_chr);
    CreateControls();
    krl::CallScript(CreateEmphBtns);
    krl::CallScript(CreateToolOptionsBtns);
}
