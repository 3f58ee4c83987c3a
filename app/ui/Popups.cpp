// Opening a popup window on a layer of its own, and closing every open popup at once.

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"

// (object): a window of that object on a new layer; the editing side is idle while it is open.
KRL_SCRIPT(CreatePopup)
{
    krl::CallScript(ContextNewLayer);
    krl::instance_create_depth(0, 0, g.contextlayer(), arg(0));
    g.set_popup(true);
    // A popup opened in the step that closed another keeps the interface modal: the end step must
    // not take this one's `popup` away.
    g.set_popupkilled(false);
}

// (): runs as a popup button's script, so self is that button.
KRL_SCRIPT(BtScrCancel)
{
    krl::instance_destroy();
    krl::instance_destroy(qor::object::obj_popup);
    krl::instance_destroy(qor::object::obj_input_box);
    krl::instance_destroy(qor::object::obj_popupbox);
    krl::instance_destroy(qor::object::obj_popup_confirm);
    qor::ui::DestroyButtons([](const qor::ui::Button& button) { return button.popupbtn(); });
    g.set_popupkilled(true);
    g.set_contextlayer(0);
    g.set_dropdownclicked(true);
    krl::CallScript(ClearLayers);
}

KRL_SCRIPT(BtScrConfirm)
{
    krl::CallScript(BtScrCancel);
    g.set_settingssave(true);
}
