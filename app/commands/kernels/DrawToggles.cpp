/*
 * Works out the next state of the nametable option switches from the values passed in, keeping
 * none of its own.
 */
#include "commands/kernels/DrawToggles.h"

namespace qor::commands {

namespace {

constexpr double LAST_DIRECTION = 4;

}  // namespace

bool ToggleDrawSwitch(DrawSwitches& switches, DrawSwitch flipped)
{
    bool& mine = flipped == DrawSwitch::Attrs ? switches.attrs : switches.pixels;
    bool& other = flipped == DrawSwitch::Attrs ? switches.pixels : switches.attrs;
    mine = !mine;
    if (mine || other)
        return false;
    // Reached only with both off: attrs flipped from {true, false} ends as {false, true}.
    other = true;
    return true;
}

int NextPlacerDirection(double direction)
{
    const double next = direction + 1;
    return next > LAST_DIRECTION ? 0 : static_cast<int>(next);
}

}  // namespace qor::commands
