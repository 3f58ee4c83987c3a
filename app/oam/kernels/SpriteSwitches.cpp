// The sprite limit and flicker switches' rules.

#include "oam/kernels/SpriteSwitches.h"

namespace qor::oam {

SwitchMoves ToggleSpriteLimit(SpriteDisplay& display)
{
    SwitchMoves moves{0, 0};
    // Any limit other than 0 counts as on, so 5 goes to 0 and not to 8.
    display.limit = display.limit == 0 ? SPRITE_LIMIT : 0;
    if (display.limit == 0) {
        // The flag is read before it is cleared; otherwise the flicker switch would never be told
        // to go back.
        if (display.flicker)
            moves.flickerSwitch = -1;
        display.flicker = false;
    }
    return moves;
}

SwitchMoves ToggleFlicker(SpriteDisplay& display)
{
    SwitchMoves moves{0, 0};
    display.flicker = !display.flicker;
    if (display.flicker) {
        // Checked before the limit is overwritten, so a limit that was already on moves no switch.
        if (display.limit == 0)
            moves.limitSwitch = 1;
        display.limit = SPRITE_LIMIT;
    }
    return moves;
}

}  // namespace qor::oam
