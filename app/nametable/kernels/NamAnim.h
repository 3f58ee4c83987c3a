#pragma once
// The nametable switch's step through the four nametables, its base-nametable bits, and the
// animation clock that drives it.

#include <cstdint>

namespace qor::nametable {

// The nametable after a switch from `active`: one on (3 wraps to 0), or one back with the right
// button (0 wraps to 3); a reset gives 0 forwards, 3 backwards.
int NextNametable(int active, bool rightButton, bool reset);

// PPUCTRL with bits 0-1 naming `nametable` as the base, every other bit kept.
int64_t WithBaseNametable(int64_t ppuctrl, int nametable);

// One step of the animation clock: the count after the step and whether the nametable moves on.
struct AnimStep {
    double timer = 0;
    bool advance = false;
};
AnimStep AnimClockStep(bool running, double timer, double delay, bool capturing);

}  // namespace qor::nametable
