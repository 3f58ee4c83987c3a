// The sprite limit and flicker switches' commands. A switch is a button whose `counter` (from 1)
// names the caption it shows; when one command changes the other's flag, it moves the other
// switch's state with it, so caption and flag stay in step.

#include "GameNames.h"
#include "oam/Oam.h"
#include "oam/kernels/SpriteSwitches.h"
#include "base/Controller.h"
#include "base/SwitchStates.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

// Every switch whose command is `command` moves its state by `steps`, without wrapping; the
// command itself does not run.
void MoveSwitches(const char* command, int steps)
{
    if (steps == 0)
        return;
    qor::SetSwitchStates(command, [steps](double shown) { return shown + steps; });
}

qor::oam::SpriteDisplay Display() { return {g.spritelimit(), g.flickermode() != 0}; }

void Store(const qor::oam::SpriteDisplay& display)
{
    g.set_spritelimit(display.limit);
    g.set_flickermode(display.flicker ? 1 : 0);
}

}  // namespace

KRL_SCRIPT(BtScrSprLimitToggle)
{
    qor::oam::SpriteDisplay display = Display();
    const qor::oam::SwitchMoves moves = qor::oam::ToggleSpriteLimit(display);
    MoveSwitches("BtScrSprFlickerMode", moves.flickerSwitch);
    Store(display);
    for (const int flag : {qor::surface::SPRITE_PICKER, qor::surface::SPRITES_BEHIND, qor::surface::SPRITES_FRONT})
        g.set_surfneedsupdate(flag, true);
}

// Requests no redraw: flicker's own step redraws the sprite layers.
KRL_SCRIPT(BtScrSprFlickerMode)
{
    qor::oam::SpriteDisplay display = Display();
    const qor::oam::SwitchMoves moves = qor::oam::ToggleFlicker(display);
    MoveSwitches("BtScrSprLimitToggle", moves.limitSwitch);
    Store(display);
}
