#pragma once
// A switch is a button whose `counter` (from 1) names the caption it shows. A command that changes
// the flag behind a switch sets that switch's state with it, so caption and flag stay in step.

#include <functional>

#include "AppLayer/Krl.h"

namespace qor {

// Every switch that runs `command` takes the state `state` gives for the one it shows; the command
// itself does not run.
void SetSwitchStates(const char* command, const std::function<double(double shown)>& state);

}  // namespace qor
