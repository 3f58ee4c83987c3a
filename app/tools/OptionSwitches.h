#pragma once
// The switches the tools put on the option bar, and the tooltip the drawing tools share.

#include "AppLayer/Krl.h"
#include "shell/Controller.h"

namespace qor::tools {

inline constexpr const char* DRAW_ATTRIBUTES_TIP
    = "Draw Attributes#\nDrawing affects the attributes on the nametable.\nWhen this is disabled "
      "the subpalettes\nwill be maintained as you draw pixels on the nametable.";

// A switch of the option bar from its definition record, showing `state`: the switch instance.
krl::Value OptionSwitch(
    QorController::Handle<krl::kind::Array> definition, double x, double y, bool state, const char* tooltip);

}  // namespace qor::tools
