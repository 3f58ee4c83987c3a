#pragma once
// What the tools read and build alike: this frame's mouse buttons and held keys, selection corners,
// and the switches of their option bars.

#include "base/Controller.h"
#include "tools/kernels/SelectionGestures.h"

namespace qor::tools {

inline constexpr int KEY_SHIFT = 16;
inline constexpr int KEY_CTRL = 17;

// The controller's mouse flag `name` (MouseCheckL, MouseCheckPressR, ...) this frame.
template <krl::FixedName name>
bool Mouse()
{
    return krl::Global<name>().Truthy();
}

// The key is held down.
bool Held(int key);

Buttons MouseButtons();

// The left or the right button went up this frame.
bool ReleasedLeftOrRight();

// A selection's four corners, as the controller keeps them, and back.
Corners CornersOf(const krl::Value& corners);
krl::Value CornerArray(Corners corners);

// One switch of the option bar from its definition, in the switch style the bar uses; the
// instance made.
krl::Value OptionSwitch(QorController::Handle<krl::kind::Array> definition, double x, double y, const krl::Value& state,
    const char* tooltip);

// The option bar's left column, Draw Pixels above Draw Attrs, in slots 0 and 1 of `options`.
void DrawSwitches(krl::Value& options);

// Tooltips that more than one bar shows.
inline constexpr const char* SUPER_TILING_TIP
    = "Super Tiling#\nEnables you to drag and place multiple tiles or\ncopied selections without overlap.";

}  // namespace qor::tools
