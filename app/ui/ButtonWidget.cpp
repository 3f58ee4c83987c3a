// The events of a button: its defaults, the click (the first button to take a press wins; a
// destroyed button still runs its script), its frame, and the release of its own sprite.

#include <vector>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/MouseContexts.h"
#include "ui/ButtonVariables.h"
#include "ui/PassPointer.h"
#include "ui/Ui.h"
#include "ui/kernels/ButtonRules.h"

namespace {

constexpr int TOPBAR = 0, TAB = 1, ENTRY = 3, SWITCH = 9;

// The rows first, and the columns read only for a button on the pointer's row: each read costs, every
// button asks twice a frame, and most lie in rows the pointer is not on.
bool Hovered(qor::ui::Button& button)
{
    const qor::ui::RoomPoint pointer = qor::ui::PassPointer();
    return qor::ui::InSpan(button.y(), button.sprite_height(), pointer.y)
        && qor::ui::InSpan(button.x(), button.sprite_width(), pointer.x);
}

void ClearActive()
{
    for (int n = 0;; ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        if (instance == qor::ui::NO_INSTANCE)
            break;
        qor::ui::Button(instance).set_active(false);
    }
}

}  // namespace

KRL_SCRIPT(ButtonInit)
{
    qor::ui::Button self(krl::Self());
    self.set_myscript(krl::asset_get_index("BtScrDefault"));
    self.set_active(false);
    self.set_canbeactive(false);
    self.set_mycontextlayer(g.contextlayer());
    self.set_popupbtn(false);
    self.set_text("empty btn");
    self.set_clickable(true);
    self.set_tabindex(-1);
    self.set_counter(0);
    self.set_maxcount(1);
    self.set_tooltip(-1);
}

KRL_SCRIPT(ButtonStep)
{
    qor::ui::Button self(krl::Self());
    // The place first: a built-in's read is cheaper than an own variable's, and most buttons are not
    // under the pointer.
    if (g.wait() || g.btnclicked() || !Hovered(self) || !self.clickable())
        return;
    g.set_mousecontext(qor::context::BUTTON);
    if (self.tooltip() != -1)
        g.set_tooltiptext(self.tooltip());
    const bool left = krl::Global<"MouseCheckPressL">().Truthy();
    if (!left && !krl::Global<"MouseCheckPressR">().Truthy())
        return;
    g.set_lastscriptclicked(self.myscript().Real());
    if (self.myscript() == krl::asset_get_index("BtScrDefault"))
        return;
    g.set_btnclicked(true);
    const int layer = krl::Value(self.mycontextlayer()).Int();
    if (layer >= g.contextlayer())
        qor::ui::DestroyButtons(
            [layer](qor::ui::Button& b) { return b.type() == ENTRY && b.mycontextlayer() < layer; });
    if (self.type() == ENTRY) {
        ClearActive();
        g.set_contextlayer(0);
    } else {
        g.set_contextlayer(layer);
    }
    krl::CallScript(DebugContext, "ButtonStep, I was clicked");
    if (self.type() == TOPBAR && self.active()) {
        krl::CallScript(FinishDropDown);
        return;
    }
    ClearActive();
    if (self.canbeactive() && self.type() != TAB)
        self.set_active(true);
    if (self.type() == SWITCH)
        self.set_counter(
            qor::ui::SwitchStep(krl::Value(self.counter()).Int(), krl::Value(self.maxcount()).Int(), left));
    // A clicked entry goes with the others; what it still needs is read before its variables go.
    const bool popupButton = self.popupbtn();
    const krl::Value script = self.myscript();
    qor::ui::DestroyButtons([](qor::ui::Button& b) { return b.type() == ENTRY; });
    if (!popupButton)
        krl::instance_destroy(qor::object::obj_popup);
    krl::script_execute(script);
}

KRL_SCRIPT(ButtonDraw)
{
    qor::ui::Button self(krl::Self());
    // A button not yet given its look has no sprite to show.
    if (krl::sprite_exists(self.sprite_index()).Truthy())
        krl::draw_self();
    // Only a switch's frame follows its counter and only a tab's the current module: the others' are
    // not read.
    qor::ui::FrameState state;
    state.type = krl::Value(self.type()).Int();
    if (state.type == SWITCH)
        state.counter = krl::Value(self.counter()).Int();
    state.mouseOver = Hovered(self);
    state.active = self.active();
    state.currentTab = state.type == TAB && g.currentmodule() - 1 == self.tabindex();
    state.coveredByPopup = g.popup() && g.contextlayer() < self.mycontextlayer();
    self.set_image_index(qor::ui::ButtonFrame(state));
}

// The sprite was made for this button alone.
KRL_SCRIPT(ButtonCleanUp)
{
    const qor::ui::Button self(krl::Self());
    if (krl::sprite_exists(self.sprite_index()).Truthy())
        krl::sprite_delete(self.sprite_index());
}

KRL_EVENT(obj_button, Create_0) { krl::CallScript(ButtonInit); }
KRL_EVENT(obj_button, Step_0) { krl::CallScript(ButtonStep); }
KRL_EVENT(obj_button, Draw_0) { krl::CallScript(ButtonDraw); }
KRL_EVENT(obj_button, CleanUp_0) { krl::CallScript(ButtonCleanUp); }

// The widgets a module builds; the frame's own buttons (types 0 to 7) stay.
KRL_SCRIPT(ClearBtns)
{
    krl::instance_destroy(qor::object::obj_chr);
    qor::ui::DestroyButtons([](qor::ui::Button& b) { return b.type() >= 8 && b.type() <= 10; });
    qor::ui::DestroyChosen(
        qor::object::obj_input_box, [](const krl::Value& box) { return krl::variable_instance_get(box, "type") == 0; });
    krl::instance_destroy(qor::object::obj_separator);
    krl::instance_destroy(qor::object::obj_bufferviewer);
}
