// The question asked before work is discarded: Ok runs the script that `confirmscr` held when the
// question opened, Cancel closes it and leaves everything as it was.

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

#define QOR_CONFIRM_POPUP_VARIABLES(X) X(box1, Array)
KRL_INSTANCE(ConfirmPopup, QOR_CONFIRM_POPUP_VARIABLES)

constexpr int TEXT_ONLY = -1;

}  // namespace

KRL_EVENT(obj_popup_confirm, Create_0)
{
    krl::event_inherited();
    ConfirmPopup popup(krl::Self());
    popup.set_box1(krl::Value::Array({"Are you sure?\r\nAny unsaved changes will be lost!", krl::Value::Array({""}),
        krl::Value::Array({TEXT_ONLY}), krl::Value::Array({-1})}));
    krl::CallScript(
        PopupBuild, "Warning!", 330, 100, krl::Value::Array({krl::Value::Array({popup.box1()})}), g.confirmscr(), true);
}
