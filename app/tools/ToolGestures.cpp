// The mouse and key state of a tool's frame, and the option bar's switches.

#include "tools/ToolGestures.h"

#include "base/Shell.h"

namespace qor::tools {

namespace {

using Var = QorController::Var;

constexpr int SWITCH_STYLE = 9;
constexpr const char* DRAW_ATTRIBUTES_TIP
    = "Draw Attributes#\nDrawing affects the attributes on the nametable.\nWhen this is disabled the "
      "subpalettes\nwill be maintained as you draw pixels on the nametable.";

}  // namespace

bool Held(int key) { return krl::keyboard_check(key).Truthy(); }

Buttons MouseButtons()
{
    return {Mouse<"MouseCheckPressL">(), Mouse<"MouseCheckPressR">(), Mouse<"MouseCheckL">(), Mouse<"MouseCheckR">(),
        Held(KEY_SHIFT), Held(KEY_CTRL)};
}

bool ReleasedLeftOrRight() { return Mouse<"MouseCheckReleaseL">() || Mouse<"MouseCheckReleaseR">(); }

Corners CornersOf(const krl::Value& c) { return {c[0].Int(), c[1].Int(), c[2].Int(), c[3].Int()}; }

krl::Value CornerArray(Corners c) { return krl::Value::Array({c.x1, c.y1, c.x2, c.y2}); }

krl::Value OptionSwitch(QorController::Handle<krl::kind::Array> definition, double x, double y, const krl::Value& state,
    const char* tooltip)
{
    const krl::Value record = g.get(definition);
    return krl::CallScript(
        CreateSwitch, x, y, g.tooloptions_btn_w(), record, record[1], SWITCH_STYLE, state, tooltip, krl::Value())[1];
}

void DrawSwitches(krl::Value& options)
{
    const double x = g.workspace_x(), y = g.tooloptions_y();
    options.SetAt(0, OptionSwitch(Var::nam_btn_pixeltoggle, x, y, g.drawpixeltoggle(), DRAW_ATTRIBUTES_TIP));
    options.SetAt(1,
        OptionSwitch(Var::nam_btn_attrtoggle, x, y + g.generic_btn_space(), g.drawattrtoggle(), DRAW_ATTRIBUTES_TIP));
}

}  // namespace qor::tools
