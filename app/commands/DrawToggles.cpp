// The nametable option bar's switches: each flips or cycles its flag; the two edit switches keep
// one of them on, moving the other's switch with its flag. None touches the undo history.

#include "commands/kernels/DrawToggles.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/SwitchStates.h"

namespace {

using qor::commands::DrawSwitch;

// A two-caption switch moved one state on, wrapping as a left click does.
double NextState(double shown) { return shown >= 2 ? 1 : shown + 1; }

void Toggle(DrawSwitch flipped, const char* otherCommand)
{
    qor::commands::DrawSwitches switches{g.drawattrtoggle(), g.drawpixeltoggle()};
    if (qor::commands::ToggleDrawSwitch(switches, flipped))
        qor::SetSwitchStates(otherCommand, NextState);
    g.set_drawattrtoggle(switches.attrs);
    g.set_drawpixeltoggle(switches.pixels);
}

}  // namespace

KRL_SCRIPT(BtScrAttrToggle) { Toggle(DrawSwitch::Attrs, "BtScrPixelToggle"); }
KRL_SCRIPT(BtScrPixelToggle) { Toggle(DrawSwitch::Pixels, "BtScrAttrToggle"); }
KRL_SCRIPT(BtScrFreedrawToggle) { g.set_freedraw(!g.freedraw()); }
KRL_SCRIPT(BtScrAutoCopyToggle) { g.set_autocopyselection(!g.autocopyselection()); }
KRL_SCRIPT(BtScrSuperTilingToggle) { g.set_supertiling(!g.supertiling()); }
KRL_SCRIPT(BtScrAutoPlacerToggle) { g.set_autotileplacer(qor::commands::NextPlacerDirection(g.autotileplacer())); }
