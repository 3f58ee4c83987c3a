// Save as: the project under a name and folder the user picks, which also becomes the path of later
// plain saves and of a reload. A cancelled dialog saves nothing and changes nothing.

#include "document/Document.h"
#include "base/Controller.h"
#include "base/Shell.h"

KRL_SCRIPT(BtScrExportQorAs)
{
    const std::string folder = StartFolder(g.lastqorfolder());
    const krl::Value path
        = krl::get_save_filename_ext("qor file|*.qor", g.projname() + ".qor", folder, "Save the project as");
    if (path != "") {
        RememberFolderOf(QorController::Var::lastqorfolder, path);
        krl::CallScript(log, "last qor folder", g.lastqorfolder());
        g.set_projpath(path);
        krl::CallScript(log, "projpath", path);
        g.set_projpathreadaccess(path);
        krl::CallScript(SaveQorFile);
    }
    krl::CallScript(FinishDropDown);
}
