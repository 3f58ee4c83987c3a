#pragma once
// The tools' option switches: one switch of the option bar from its button record, and the
// nametable drawing pair "Draw Pixels" above "Draw Attrs" that several tools show.

#include "AppLayer/Krl.h"
#include "shell/Controller.h"

namespace qor::tools {

// The switch instance showing `state`.
krl::Value OptionSwitch(
    QorController::Handle<krl::kind::Array> record, double x, double y, bool state, const char* tooltip);

// The drawing pair at the bar's left edge, stored in `activeoptions` from `index`; the next free index.
int AddDrawSwitches(int index);

}  // namespace qor::tools
