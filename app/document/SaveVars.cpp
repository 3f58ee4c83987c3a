// The project's identity and file-format variables, the autosave settings and the per-step
// requests through which edits ask for an undo snapshot, a restore or a preferences write.

#include "document/Document.h"
#include "document/kernels/ProjectLayout.h"
#include "base/Controller.h"

KRL_SCRIPT(InitSaveVars)
{
    g.set_projpath(-1);
    g.set_projpathreadaccess(-1);
    g.set_defaultprojname("Untitled Project");
    g.set_projname(g.defaultprojname());
    g.set_rawprojformat(qor::document::RAW_PROJECT_FORMAT);
    g.set_projformatversion(qor::document::PROJECT_FORMAT);
    g.set_zerotracksize(0);
    g.set_zerotrackbuffer(-1);
    g.set_databuffer(-1);
    g.set_projnamesize(qor::document::PROJECT_NAME_FIELD_BYTES);
    g.set_savedprojformat(g.projformatversion());
    g.set_qorunsaved(false);
    krl::CallScript(InitAutosaveVars);
    g.set_savenextrelease(false);
    g.set_defaultautosave(30);
    g.set_autosave(g.defaultautosave());
    g.set_autosavemaxchars(4);
    g.set_autosavetimer(0);
    g.set_savetimer(0);
}

KRL_SCRIPT(InitAutosaveVars)
{
    g.set_save(false);
    g.set_load(false);
    g.set_settingssave(false);
    g.set_settingsload(false);
}

KRL_SCRIPT(SetQorUnsaved) { g.set_qorunsaved(true); }

KRL_SCRIPT(SaveTrue) { g.set_save(true); }
