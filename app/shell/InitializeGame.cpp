// The start-up chain, run once by the controller's Create event with the controller as self: every
// step to completion, in this order, ending with the move to the editor room.

#include "document/Document.h"
#include "formats/Formats.h"
#include "libraries/Libraries.h"
#include "nametable/Nametable.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "shell/CrashReport.h"
#include "shell/Public.h"
#include "base/Shell.h"
#include "shell/StartWarning.h"
#include "document/Tools.h"
#include "ui/Ui.h"

namespace {

constexpr const char* PROGRAM_VERSION = "0.206";

// Whether the command line asks for a run without a window.
bool Headless()
{
    const int count = krl::parameter_count().Int();
    for (int i = 1; i <= count; ++i) {
        if (krl::parameter_string(i).Text() == "-headless")
            return true;
    }
    return false;
}

}  // namespace

KRL_SCRIPT(InitializeGame)
{
    // The editor draws flat and never tests depth: its surfaces need no depth buffers, which would
    // cost the start their memory and each surface clear the clearing of one.
    krl::surface_depth_disable(true);
    g.set_programversion(PROGRAM_VERSION);
    qor::CrashReportInit(VORNALT_CRASH_REPORT_ADDRESS);
    g.set_useoldmtt(true);
    g.set_public_(qor::IsPublic());
    g.set_debug(false);
    g.set_historyfeedback(!g.public_());
    krl::krl_release_mode(!g.public_());
    g.set_framecount(0);
    krl::CallScript(loginit, !g.public_());
    krl::CallScript(QorVarsInit);
    krl::CallScript(InitSaveVars);
    krl::CallScript(SetFont);
    krl::CallScript(InitZoom);
    krl::CallScript(SettingsLoad);
    krl::CallScript(ScreenInit);
    krl::CallScript(SetAddresses);
    krl::CallScript(LibraryInit);
    krl::CallScript(AssetsDataInit);
    krl::CallScript(UIColorsInit);
    krl::CallScript(UIUnitsInit);
    krl::CallScript(UIDataInit);
    krl::CallScript(UICreate);
    krl::CallScript(InputBoxInit);
    krl::CallScript(TooltipsInit);
    krl::CallScript(ToolbarInit);
    krl::CallScript(ActionHistoryInit);
    qor::ForgetPanelImages();
    krl::CallScript(ModulesInit);
    krl::CallScript(GetRegs);

    // A blank start does not look for the sample project at all; a sample that does not load
    // counts as missing, so the editor never starts on a half-set document.
    const bool sample = !g.blankonstartup().Truthy() && krl::file_exists(qor::TUTORIAL_PROJECT).Truthy()
        && krl::CallScript(LoadQorFile, krl::Value(qor::TUTORIAL_PROJECT)).Truthy();
    if (!sample)
        krl::CallScript(NewQOR, false);
    // A project named on the command line takes the sample's place, before the first snapshot.
    if (qor::HasFileParameter())
        krl::CallScript(LoadFileAsParameter);

    // A restored autosave stores its own first undo snapshot. It is work no project file holds, and
    // a damaged file was only partly read: either keeps the unsaved mark its load set.
    if (!krl::CallScript(CrashHandler, true))
        krl::CallScript(SaveState);
    g.set_historypos(g.historypos() - 1);
    // Held before the module's widgets are made: made on a warning's layer they would take clicks
    // and draw over it once it shows again.
    qor::HoldStartWarning();
    krl::CallScript(ModuleNamInit);
    krl::room_goto_next();
    // A headless run has no frames and no game end: its start-up is the whole run, and it ends in
    // order, so the next windowed start asks no restore question.
    if (Headless())
        krl::CallScript(CrashHandler, false);
}
