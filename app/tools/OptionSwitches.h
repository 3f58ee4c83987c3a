#pragma once
// The tools' option switches: one switch of the option bar from its button record, and the
// nametable drawing pair "Draw Pixels" above "Draw Attrs" that every nametable tool shows.

#include "AppLayer/Krl.h"
#include "base/Controller.h"

namespace qor::tools {

inline constexpr const char* DRAW_PIXELS_TIP = "Draw Pixels#\nDrawing affects the pixels themselves on the CHR "
                                               "page.\nWhen this is disabled only the attributes are affected.";
// The "Draw Attrs" switch's tooltip, which the sprite, tile, select and write tools also give their
// "Draw Pixels".
inline constexpr const char* DRAW_ATTRIBUTES_TIP
    = "Draw Attributes#\nDrawing affects the attributes on the nametable.\nWhen this is disabled "
      "the subpalettes\nwill be maintained as you draw pixels on the nametable.";

// The switch instance showing `state` (a truth value, or the index of a switch of more states).
krl::Value OptionSwitch(
    QorController::Handle<krl::kind::Array> record, double x, double y, const krl::Value& state, const char* tooltip);

// The drawing pair at the bar's left edge, stored in `activeoptions` from `index`, the first with
// `pixelsTooltip`; the next free index.
int AddDrawSwitches(int index, const char* pixelsTooltip = DRAW_PIXELS_TIP);

}  // namespace qor::tools
