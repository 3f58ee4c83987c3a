#pragma once
// The sprite limit and the flicker: two switches that keep each other consistent. Flicker shows
// only with the limit on, so turning the limit off ends flicker and turning flicker on sets the
// limit; the other switch's state then moves one step with its flag.

namespace qor::oam {

inline constexpr int SPRITE_LIMIT = 8;  // sprites a scanline, as the NES draws them

struct SpriteDisplay {
    int limit;  // 0: no limit
    bool flicker;
};

// The steps the other switch's state moves: +1 towards its on caption, -1 back to its off caption.
struct SwitchMoves {
    int limitSwitch;
    int flickerSwitch;
};

SwitchMoves ToggleSpriteLimit(SpriteDisplay& display);
SwitchMoves ToggleFlicker(SpriteDisplay& display);

}  // namespace qor::oam
