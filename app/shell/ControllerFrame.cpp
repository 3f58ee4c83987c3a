// The controller's frame: the frame time and the per-frame requests cleared at Begin Step; in Step
// the window's own minimise and drag, then (unless busy or a popup is open) the chain that stops at
// the first consumer of the input: hotkeys, the pointer's context, the palette, the pan modifier,
// the tool, the module and the toolbar; at End Step the frame rate and the cursor, the snapshot or
// restore, the settings, the save timer and the autosave. The click target joins these scripts with
// its own part.
//
// Times: `softdelta` is the frame's delta in microseconds; the timers count seconds.

#include <algorithm>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "document/Document.h"
#include "document/Tools.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "shell/StartWarning.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/MouseContexts.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"
#include "ui/kernels/ButtonRules.h"

namespace {

constexpr double MICROSECONDS = 1000000;
constexpr size_t TYPED_KEPT = 10;
constexpr double CIRCLE_PRECISION_STEP = 4;
constexpr double CIRCLE_PRECISION_MIN = 4;
constexpr double CIRCLE_PRECISION_MAX = 64;

double FrameSeconds() { return g.softdelta() / MICROSECONDS; }

bool Pressed(int key) { return krl::keyboard_check_pressed(key).Truthy(); }

// The last characters typed, for the debug overlay: the typed text's last character joins them.
void KeepTyped()
{
    const std::string typed = krl::BuiltinGlobal<"keyboard_string">().Text();
    std::string kept = g.teststr() + (typed.empty() ? "" : typed.substr(typed.size() - 1));
    if (kept.size() > TYPED_KEPT)
        kept.erase(0, kept.size() - TYPED_KEPT);
    g.set_teststr(kept);
}

void StepCirclePrecision()
{
    if (Pressed(qor::key::N))
        g.set_circleprecision(std::max(CIRCLE_PRECISION_MIN, g.circleprecision() - CIRCLE_PRECISION_STEP));
    else if (Pressed(qor::key::M))
        g.set_circleprecision(std::min(CIRCLE_PRECISION_MAX, g.circleprecision() + CIRCLE_PRECISION_STEP));
    else
        return;
    krl::draw_set_circle_precision(g.circleprecision());
    krl::CallScript(log, g.circleprecision());
}

// Escape with a drop-down open closes it and takes the key: no selection or drag goes with it.
bool EscapeClosesTheDropDown()
{
    if (g.contextlayer() == 0 || !Pressed(qor::key::ESCAPE))
        return false;
    krl::CallScript(ClearLayers);
    return true;
}

// Each link runs only while no earlier one has taken the input.
void InputChain(bool handled)
{
    if (!handled)
        handled = EscapeClosesTheDropDown();
    if (!handled)
        handled = krl::CallScript(QorHotkeys).Truthy();
    if (!handled) {
        krl::CallScript(GetMouseContext);
        krl::CallScript(PaletteStep);
        handled = krl::CallScript(HKPanModifier).Truthy();
    }
    if (!handled) {
        krl::CallScript(ToolStep);
        krl::CallScript(ModuleStep);
        krl::CallScript(ToolbarStep);
    }
}

// Only one button under the mouse may take this step's click: the newest layer's, and while a popup
// is open only one on the current layer.
void ChooseClickTarget()
{
    const krl::Value list = krl::ds_list_create();
    const int count
        = krl::instance_position_list(krl::device_mouse_x(0), krl::device_mouse_y(0), qor::object::obj_button, list)
              .Int();
    std::vector<int> layers;
    for (int i = 0; i < count; ++i) {
        qor::ui::Button button(krl::ds_list_find_value(list, i));
        button.set_clickable(false);
        layers.push_back(krl::Value(button.mycontextlayer()).Int());
    }
    const int target = qor::ui::ClickTarget(layers);
    if (target >= 0) {
        qor::ui::Button button(krl::ds_list_find_value(list, target));
        button.set_clickable(
            qor::ui::TargetClickable(layers[static_cast<size_t>(target)], g.popup(), g.contextlayer()));
    }
    krl::ds_list_destroy(list);
}

}  // namespace

KRL_SCRIPT(ControlBeginStep)
{
    qor::ShowHeldStartWarning();
    krl::CallScript(SoftControlsStep);
    g.set_mousecontext(qor::context::NONE);
    if (!krl::Global<"MouseCheckL">().Truthy()) {
        g.set_dropdownclicked(false);
        g.set_btnclicked(false);
    }
    g.set_tooltiptext(-1);
    if (g.deltatimeforcezero()) {
        g.set_softdelta(0);
        g.set_deltatimeforcezero(false);
    } else {
        g.set_softdelta(static_cast<double>(krl::StepDelta()));
    }
    g.set_softdeltacounter(g.softdeltacounter() + FrameSeconds());
    ChooseClickTarget();
    krl::CallScript(UpdateUsedSprites);
    krl::CallScript(InitAutosaveVars);
    // An edit that asked for a snapshot on release gets it in the frame the left button goes up.
    if (g.savenextrelease() && krl::Global<"MouseCheckReleaseL">().Truthy()) {
        krl::CallScript(SaveTrue);
        g.set_savenextrelease(false);
    }
}

KRL_SCRIPT(ControlStep)
{
    g.set_repeatcounter(g.repeatcounter() + 1);
    g.set_framecount(g.framecount() + 1);
    if (Pressed(qor::key::ANY))
        KeepTyped();
    // The window still minimises and drags while the editor is busy.
    bool handled = krl::CallScript(QorMinimize).Truthy();
    if (!handled)
        handled = krl::CallScript(QorDrag).Truthy();
    if (g.wait())
        return;
    krl::CallScript(HKScreenshot);
    StepCirclePrecision();
    if (!g.popup())
        InputChain(handled);
    krl::CallScript(MouseActivity, 0);
    g.set_lastmouse_x(krl::device_mouse_x(0).Real());
    g.set_lastmouse_y(krl::device_mouse_y(0).Real());
}

KRL_SCRIPT(ControlEndStep)
{
    krl::CallScript(QorThrottle);
    krl::window_set_cursor(g.mousecur());
    if (g.wait())
        return;
    // A press that no button took closes the drop-downs, unless a popup window is open.
    const bool pressed = krl::Global<"MouseCheckPressL">().Truthy() || krl::Global<"MouseCheckPressR">().Truthy();
    // The press that closes an open drop-down is spent on it: the canvas below takes none of it
    // while the button is held.
    if (pressed && !g.btnclicked() && !krl::instance_exists(qor::object::obj_popup).Truthy()) {
        if (g.contextlayer() != 0 && !g.popup())
            g.set_dropdownclicked(true);
        krl::CallScript(ClearLayers);
    }
    // A snapshot wins over a restore asked for in the same frame. It holds every change marked so
    // far, so the marks are settled with it: a command run after this frame's tool step would
    // otherwise have them settled into a second, identical level next frame, which one Undo only
    // steps back to. They are settled against the level before the snapshot, which they change.
    if (g.save()) {
        krl::CallScript(SettleChangeMarks);
        krl::CallScript(SaveState);
    } else if (g.load())
        krl::CallScript(LoadState);
    if (g.settingssave())
        krl::CallScript(SettingsSave);
    else if (g.settingsload())
        krl::CallScript(SettingsLoad);
    if (g.popupkilled()) {
        g.set_popup(false);
        g.set_popupkilled(false);
    }
    g.set_savetimer(g.savetimer() + FrameSeconds());
    if (g.autosave() != 0 && !g.wait() && g.contextlayer() == 0) {
        g.set_autosavetimer(g.autosavetimer() + FrameSeconds());
        if (g.autosavetimer() >= g.autosave()) {
            g.set_autosavetimer(0);
            krl::CallScript(SaveQor, g.autosavefile(), true);
        }
    }
}
