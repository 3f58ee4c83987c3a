#pragma once
// The tools' option switches: one switch of the option bar from its button record, and the
// nametable drawing pair "Draw Pixels" above "Draw Attrs" that several tools show.

#include "AppLayer/Krl.h"
#include "base/Controller.h"

namespace qor::tools {

// The "Draw Attrs" switch's tooltip, which the sprite tool also gives its "Draw Pixels".
inline constexpr const char* DRAW_ATTRIBUTES_TIP
    = "Draw Attributes#\nDrawing affects the attributes on the nametable.\nWhen this is disabled "
      "the subpalettes\nwill be maintained as you draw pixels on the nametable.";

// The switch instance showing `state`.
krl::Value OptionSwitch(
    QorController::Handle<krl::kind::Array> record, double x, double y, bool state, const char* tooltip);

// The drawing pair at the bar's left edge, stored in `activeoptions` from `index`; the next free index.
int AddDrawSwitches(int index);

}  // namespace qor::tools
