// The controller's frame as far as the document needs it: the frame time, the per-frame requests
// cleared at Begin Step, and at End Step the snapshot or restore, the settings, the save timer and
// the autosave. Hotkeys, the click target, the tool and module dispatch join these scripts with
// their own parts.
//
// Times: `softdelta` is the frame's delta in microseconds; the timers count seconds.

#include "document/Document.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr int CONTEXT_NONE = 6;
constexpr double MICROSECONDS = 1000000;

double FrameSeconds() { return g.softdelta() / MICROSECONDS; }

}  // namespace

KRL_SCRIPT(ControlBeginStep)
{
    krl::CallScript(SoftControlsStep);
    g.set_mousecontext(CONTEXT_NONE);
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
}

KRL_SCRIPT(ControlEndStep)
{
    if (g.wait())
        return;
    // A snapshot wins over a restore asked for in the same frame.
    if (g.save())
        krl::CallScript(SaveState);
    else if (g.load())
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
