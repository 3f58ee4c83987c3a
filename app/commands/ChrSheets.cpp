// The "Chrs" menu's NESmaker tile-sheet commands, in `lastchrfolder`: the import reads into the page
// being edited; the export only arms an exporter, which writes the sheet in its Step.

#include "GameNames.h"
#include "commands/FileConversions.h"
#include "document/Document.h"
#include "formats/Formats.h"
#include "formats/kernels/NesmakerSheet.h"
#include "formats/NesmakerExporter.h"
#include "base/Controller.h"
#include "base/Shell.h"

// Both commands ask the dialog they are given for a path, starting in the remembered folder, and
// take an empty path as cancelled. Whatever the outcome, each ends by running FinishDropDown. The
// two scripts at the bottom pass in FrameDialog, so the commands themselves do not depend on one
// particular dialog.
void qor::commands::ImportNesmakerSheet(const formats::FileDialog& dialog)
{
    const std::string path = dialog({.save = false,
        .filter = "bmp file|*.bmp",
        .defaultName = "",
        .caption = "Open a nesmaker bmp file",
        .lastFolder = g.lastchrfolder()});
    if (!path.empty()) {
        // The folder is remembered before the load, so it is kept even when the picture is then
        // refused.
        RememberFolderOf(QorController::Var::lastchrfolder, krl::Value(path));
        // A refused picture changed nothing, so nothing is marked.
        const int foreign = krl::CallScript(LoadNESmakerBmpFile, krl::Value(path), g.active_chr()).Int();
        // A negative result is the refusal. A result of 3 means the page was loaded with 3 foreign
        // colours, so it marks the document and also warns below.
        if (foreign >= 0) {
            krl::CallScript(SaveTrue);
            krl::CallScript(SetQorUnsaved);
            g.set_settingssave(true);
            krl::CallScript(SurfUpdateAll);
        }
        if (foreign > 0)
            krl::CallScript(Error, qor::formats::ForeignColoursWarning(foreign));
    }
    krl::CallScript(FinishDropDown);
}

void qor::commands::ExportNesmakerSheet(const formats::FileDialog& dialog)
{
    const std::string page = krl::string(g.active_chr()).Text();
    const std::string path = dialog({.save = true,
        .filter = "export|*.bmp",
        .defaultName = g.projname() + " chr " + page + " (nesmaker).bmp",
        .caption = "Save chr " + page + " as a nesmaker bmp file",
        .lastFolder = g.lastchrfolder()});
    if (!path.empty()) {
        RememberFolderOf(QorController::Var::lastchrfolder, krl::Value(path));
        NesmakerExporter exporter(krl::instance_create_depth(0, 0, 0, qor::object::obj_nesmakerexportchr));
        exporter.set_filename(path);
        // Set after the file name, so that the exporter is not flagged as ready before it has a
        // path.
        exporter.set_initialized(true);
    }
    krl::CallScript(FinishDropDown);
}

KRL_SCRIPT(BtScrNesmakerImportBMP) { qor::commands::ImportNesmakerSheet(qor::formats::FrameDialog); }

KRL_SCRIPT(BtScrNesmakerExportCHR) { qor::commands::ExportNesmakerSheet(qor::formats::FrameDialog); }
