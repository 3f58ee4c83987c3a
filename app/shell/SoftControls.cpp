// The mouse buttons as the editor's scripts read them: sampled once at the start of each Begin Step
// into global variables, so every script of the step sees the same held, pressed and released state.

#include "base/Shell.h"

namespace {

template <krl::FixedName Held, krl::FixedName Pressed, krl::FixedName Released>
void Sample(int button)
{
    krl::SetGlobal<Held>(krl::mouse_check_button(button));
    krl::SetGlobal<Pressed>(krl::mouse_check_button_pressed(button));
    krl::SetGlobal<Released>(krl::mouse_check_button_released(button));
}

}  // namespace

KRL_SCRIPT(SoftControlsStep)
{
    Sample<"MouseCheckL", "MouseCheckPressL", "MouseCheckReleaseL">(1);
    Sample<"MouseCheckR", "MouseCheckPressR", "MouseCheckReleaseR">(2);
    Sample<"MouseCheckM", "MouseCheckPressM", "MouseCheckReleaseM">(3);
}
