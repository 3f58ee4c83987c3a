// The mouse and key state of a tool's frame.

#include "tools/ToolGestures.h"

#include "base/Shell.h"
#include "shell/kernels/KeyCodes.h"

namespace qor::tools {

// Reads the controller's mouse flags, the keyboard and selection arrays into plain values for the
// tools, afresh on each call.
bool Held(int key) { return krl::keyboard_check(key).Truthy(); }

Buttons MouseButtons()
{
    // Filled by position, so this order must match the fields of Buttons.
    return {Mouse<"MouseCheckPressL">(), Mouse<"MouseCheckPressR">(), Mouse<"MouseCheckL">(), Mouse<"MouseCheckR">(),
        Held(qor::key::SHIFT), Held(qor::key::CTRL)};
}

bool ReleasedLeftOrRight() { return Mouse<"MouseCheckReleaseL">() || Mouse<"MouseCheckReleaseR">(); }

Corners CornersOf(const krl::Value& c) { return {c[0].Int(), c[1].Int(), c[2].Int(), c[3].Int()}; }

// CornersOf reads these back by index, so both must keep one order.
krl::Value CornerArray(Corners c) { return krl::Value::Array({c.x1, c.y1, c.x2, c.y2}); }

}  // namespace qor::tools
