// The user's commands on project files: new, save, open and reload, the first two asked about when
// there are unsaved changes. An open or reload that reads no project leaves the document, its paths
// and its saved state as they were (LoadQorFile tells the user why).

#include "GameNames.h"
#include "base/Commands.h"
#include "document/Document.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// Ok in the confirmation popup runs `confirm`; without unsaved changes it runs at once.
void AskFirst(const char* confirm, void (*action)())
{
    g.set_confirmscr(krl::asset_get_index(confirm));
    if (g.qorunsaved())
        krl::CallScript(CreatePopup, qor::object::obj_popup_confirm);
    else
        action();
}

void NewAndName() { krl::CallScript(NewQOR, krl::Value()); }
void Import() { krl::CallScript(ImportQor); }

bool Load(const krl::Value& path) { return krl::CallScript(LoadQorFile, path).Truthy(); }

}  // namespace

KRL_SCRIPT(RunNew) { AskFirst("BtScrConfirmNew", NewAndName); }

KRL_SCRIPT(RunSave) { krl::CallScript(BtScrExportQor); }

KRL_SCRIPT(BtScrConfirmNew)
{
    krl::CallScript(BtScrCancel);
    g.set_settingssave(true);
    NewAndName();
}

KRL_SCRIPT(BtScrConfirmLoad)
{
    krl::CallScript(BtScrCancel);
    g.set_settingssave(true);
    Import();
}

KRL_SCRIPT(BtScrExportQor)
{
    if (g.projpath() != -1)
        krl::CallScript(SaveQorFile);
    else
        krl::CallScript(BtScrExportQorAs);
    krl::CallScript(FinishDropDown);
}

KRL_SCRIPT(BtScrImportQor)
{
    AskFirst("BtScrConfirmLoad", Import);
    krl::CallScript(FinishDropDown);
}

// An opened file is only read from: the first save after it asks where to write. The settings are
// written for the remembered folder.
KRL_SCRIPT(ImportQor)
{
    const std::string folder = StartFolder(g.lastqorfolder());
    const krl::Value path = krl::get_open_filename_ext("QOR file|*.qor", "", folder, "Open a QOR project file");
    if (path == "")
        return;
    if (!Load(path))
        return;
    g.set_projpath(-1);
    g.set_projpathreadaccess(path);
    RememberFolderOf(QorController::Var::lastqorfolder, path);
    krl::CallScript(CurrModuleInit);
    krl::CallScript(SaveTrue);
}

// No question asked: the changes since the file was last opened or saved under a name are dropped.
KRL_SCRIPT(BtScrReloadQor)
{
    krl::CallScript(FinishDropDown);
    if (g.projpathreadaccess() == -1)
        return;
    if (Load(g.projpathreadaccess()))
        krl::CallScript(SaveTrue);
}
