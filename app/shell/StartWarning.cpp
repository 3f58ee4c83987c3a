#include "shell/StartWarning.h"

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// Set by every start-up, so a run never sees the last one's.
bool s_held = false;

}  // namespace

void qor::HoldStartWarning()
{
    s_held = krl::instance_exists(qor::object::obj_warning).Truthy();
    if (!s_held)
        return;
    krl::instance_destroy(qor::object::obj_warning);
    g.set_popup(false);
    g.set_contextlayer(0);
}

void qor::ShowHeldStartWarning()
{
    if (!s_held)
        return;
    s_held = false;
    krl::CallScript(BtScrWarning);
}
