#pragma once
// What the tools read and build alike: this frame's mouse buttons and held keys, selection corners,
// and the switches of their option bars.

#include "base/Controller.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/kernels/SelectionGestures.h"

namespace qor::tools {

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

// Tooltips that more than one bar shows.
inline constexpr const char* SUPER_TILING_TIP
    = "Super Tiling#\nEnables you to drag and place multiple tiles or\ncopied selections without overlap.";

}  // namespace qor::tools
