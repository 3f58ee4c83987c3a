#pragma once
// A modifier counts as held in the frame it is let go: a chord pressed and released within one frame
// (a slow frame, or a scripted run) still reaches the key it was typed with.

#include "AppLayer/Krl.h"

namespace qor::commands {

inline bool ModifierHeld(int code)
{
    return krl::keyboard_check(code).Truthy() || krl::keyboard_check_released(code).Truthy();
}

}  // namespace qor::commands
