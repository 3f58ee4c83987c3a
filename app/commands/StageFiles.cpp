// The two stage conversion commands: a nametable or RODAV map chosen in `lastnamfolder`, then
// converted. No entry, button or key runs them.

#include "formats/StageFiles.h"
#include "commands/FileConversions.h"
#include "base/Controller.h"
#include "base/Shell.h"

void qor::commands::ConvertRodavMap(bool blocks4x4, const formats::FileDialog& dialog)
{
    const std::string path = dialog({.save = false,
        .filter = "nam or map file|*.nam;*.map",
        .defaultName = "",
        .caption = blocks4x4 ? "Open a nametable or map (RODAV) file" : "Open a nam or map (RODAV) file",
        .lastFolder = g.lastnamfolder()});
    if (!path.empty()) {
        RememberFolderOf(QorController::Var::lastnamfolder, krl::Value(path));
        formats::ConvertStageFile(krl::Value(path), blocks4x4, dialog);
    }
    krl::CallScript(FinishDropDown);
}

KRL_SCRIPT(BtScrConvertRodavMap) { qor::commands::ConvertRodavMap(false, qor::formats::FrameDialog); }

KRL_SCRIPT(BtScrConvertRodavMap4x4) { qor::commands::ConvertRodavMap(true, qor::formats::FrameDialog); }
