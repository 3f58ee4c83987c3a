// The OAM module's set-up: the CHR view on the sprites' page and the column of switches and
// buttons, placed by the layout kernel.

#include <array>

#include "GameNames.h"
#include "oam/Oam.h"
#include "oam/kernels/OamViewModel.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Var = QorController::Var;

constexpr int BUTTON_STYLE = 8;
constexpr int SWITCH_STYLE = 9;

// The state a switch starts in; buttons have none.
enum class State { Button, DrawBg, SpriteLimit, Flicker, Overscan, TallSprites, SpriteBank };

struct Control {
    QorController::Handle<krl::kind::Array> definition;
    State state;
    const char* tooltip;
};
// Top to bottom, in the order of the layout's shapes.
const std::array<Control, qor::oam::CONTROL_COUNT> CONTROLS{{
    {Var::btn_drawbg, State::DrawBg, "Draw Background#\nToggles the draw background register."},
    {Var::oam_btn_sprlimit, State::SpriteLimit,
        "Sprite Limit#\nToggles a simulation of the NES' hardware limitation\nof drawing no more than 8 sprites per "
        "scanline.\nSprites that are positioned first in OAM (top left\non the sprite picker) will have higher draw "
        "priority."},
    {Var::oam_btn_flickermode, State::Flicker,
        "Flicker Simulation#\nToggles the visualization of an example of\nsprite flickering. This is only for "
        "reference\nand it is something that a coder must\nimplement inside each game."},
    {Var::nam_btn_overscantoggle, State::Overscan,
        "Safe Area preview\n\nShift click: Draw pixel mask.\nControl click: Draw glass reflection.\nAlt click: Opens "
        "the images folder.#\n\n\n\n\n\n\nToggles the visualization\nof safe area guides.\n\nNewer CRTs: elements "
        "visible here\nare compatible with most tvs.\n\nOlder CRTs: elements visible here\nare compatible with nearly "
        "all tvs.\n\nSome displays, especially consumer\nCRT tvs or the PocketNES emulator\nfor the GBA will cut off "
        "several\npixels from the screen borders.\n\nUse this as a guide to help keep\nimportant information such "
        "as\ntext and GUI elements visible.\n\nKeep in mind that this isn't\na guarantee that a display\nwon't cut "
        "even more.\nIt's presented here\nmerely as visual reminder."},
    {Var::oam_btn_sprmode, State::TallSprites,
        "Change Sprite Height#\nToggles the sprite height register.\nNES Sprites can have two heights: 8 or 16.\n\nIn "
        "8x16 sprite mode sprites can use either of the CHR pages,\nso one page is always shared with the background "
        "graphics."},
    {Var::sprbank_btn_switch, State::SpriteBank,
        "Set Sprite CHR#\nSelects which CHR page is used by the sprites.\nIn 8x16 mode this is used only for "
        "visualization of CHR pages,\nsince both pages are used by the sprites."},
    {Var::oam_btnclearoam, State::Button, "Delete All Sprites#\nMoves all sprites to outside the screen."},
    {Var::oam_btnclearblank, State::Button,
        "Clear Empty Sprites#\nMoves only the empty sprites to outside the screen."},
    {Var::oam_btn_randomoam, State::Button, "Randomize Sprites#\nFills the OAM with random data."},
    {Var::oam_btnflipspritesh, State::Button,
        "Mirror Sprites Individually#\nMirrors the selected sprites horizontally locally to each sprite."},
    {Var::oam_btnflipspritesv, State::Button,
        "Flip Sprites Individually#\nFlips the selected sprites vertically locally to each sprite."},
    {Var::oam_btnflipgrouph, State::Button,
        "Mirror Sprites as a Group#\nMirrors the selected sprites horizontally but as a group."},
    {Var::oam_btnflipgroupv, State::Button,
        "Flip Sprites as a Group#\nFlips the selected sprites vertically but as a group."},
    {Var::oam_btnsendfront, State::Button,
        "Place Selected Sprites in the Front#\nPlaces the selected sprites in front of the nametable graphics."},
    {Var::oam_btnsendback, State::Button,
        "Place Selected Sprites in the Back#\nPlaces the selected sprites behind the nametable graphics."},
    {Var::oam_btnpriorityup, State::Button,
        "Increase Selected Sprites Priority#\nGives the selected sprites a higher draw priority.\nThis moves them in "
        "front of other sprites and it also\nmakes them less likely to be affected by the\nscanline sprite limit that "
        "the NES has.\n\nNote that internally this lowers the sprite id\nsince lower ids, meaning higher draw "
        "priority.\nYou can ignore this, but it is useful information when coding."},
    {Var::oam_btnprioritydown, State::Button,
        "Decrease Selected Sprites Priority#\nGives the selected sprites a lower draw priority.\nThis moves them "
        "behind other sprites and it also\nmakes them more likely to be affected by the\nscanline sprite limit that "
        "the NES has.\n\nNote that internally this increases the sprite id\nsince higher ids, meaning lower draw "
        "priority.\nYou can ignore this, but it is useful information when coding."},
    {Var::oam_btnselectall, State::Button,
        "Select/Deselect All Sprites#\nSelects or Deselects all sprites,\nincluding the ones outside the screen."},
    {Var::oam_btnselectvisible, State::Button,
        "Select All Visible Sprites#\nSelects all sprites positioned in the visible area of the screen."},
    {Var::oam_btnselectsamepal, State::Button,
        "Select Same Palette Sprites#\nSelects all visible sprites that use the currently selected sub-palette."},
}};

// Any non-zero limit or mode is on, 8 included; the overscan switch has three states.
int InitialState(State state)
{
    const auto on = [](const krl::Value& v) { return v.Truthy() ? 1 : 0; };
    switch (state) {
    case State::DrawBg:
        return on(g.value(Var::drawbg));
    case State::SpriteLimit:
        return on(g.value(Var::spritelimit));
    case State::Flicker:
        return on(g.value(Var::flickermode));
    case State::Overscan:
        return krl::Value(g.overscan()).Int();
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
    const qor::oam::ControlColumn column = qor::oam::ControlLayout(
        {g.right_area_x(), g.workspace_y(), g.generic_btn_w(), g.margin(), g.generic_btn_space()});
    for (size_t i = 0; i < CONTROLS.size(); ++i) {
        const Control& control = CONTROLS[i];
        const qor::oam::ControlPlace& place = column.controls[i];
        const krl::Value definition = g.get(control.definition);
        if (control.state == State::Button) {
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

KRL_SCRIPT(ModuleOamInit)
{
    krl::CallScript(GenericModuleInit);
    g.set_value(Var::active_chr, g.value(Var::sprbank));
    krl::instance_create_depth(g.chr_area_x(), g.chr_area_y(), 0, qor::object::obj_chr);
    CreateControls();
    krl::CallScript(CreateEmphBtns);
    krl::CallScript(CreateToolOptionsBtns);
}
