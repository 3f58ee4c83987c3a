#pragma once
// The switches of the tools' option rows: one switch of the option style, and the Draw Pixels and
// Draw Attrs pair that heads the first column of the drawing tools' rows.

#include "shell/Controller.h"

namespace qor::tools {

using SwitchDefinition = QorController::Handle<krl::kind::Array>;

// The switch widget of `definition` at (x, y) showing `state`.
krl::Value OptionSwitch(SwitchDefinition definition, double x, double y, bool state, const char* tooltip);

// Stores the Draw Pixels and Draw Attrs switches in `options` from `index` on; the next free index.
int AddDrawSwitches(krl::Value& options, int index);

}  // namespace qor::tools
