// The frame every import and export command runs in (FileCommands.h), the commands' scripts, and the
// frame's dialog scripts for the commands outside the table.

#include <filesystem>
#include <string>

#include "AppLayer/Folders.h"
#include "commands/FileCommands.h"
#include "commands/kernels/FileFrame.h"
#include "document/Document.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace qor::files {

namespace {

constexpr const char* NAMETABLE_MARK = "{N}";
constexpr const char* PALETTES_FOLDER_NAME = "palettes";

std::string WithNametable(std::string text)
{
    const std::string number = std::to_string(g.active_nam());
    for (size_t at = text.find(NAMETABLE_MARK); at != std::string::npos; at = text.find(NAMETABLE_MARK, at))
        text.replace(at, std::char_traits<char>::length(NAMETABLE_MARK), number);
    return text;
}

std::string ListText(FileList list)
{
    switch (list) {
    case OAM_DUMP_LIST:
        return g.oamdumpextensions();
    case INDEX_PALETTE_LIST:
        return g.indexpalextensions();
    case SYSTEM_PALETTE_LIST:
        return g.nespalextensions();
    case NO_LIST:
        break;
    }
    return {};
}

std::string StartFolder(const FileCommand& command)
{
    const std::string fallback = (command.flags & PALETTES_FOLDER) != 0 ? krl::WorkingDirectory() + PALETTES_FOLDER_NAME
                                                                        : std::string(g.defaultnolastfolder());
    return ::StartFolder(command.lastFolder(), fallback);
}

// The modal dialog: the chosen path, or "" when cancelled.
krl::Value AskPath(FileDialog dialog, const std::string& filter, const std::string& defaultName,
    const std::string& folder, const std::string& caption)
{
    const krl::Value path = dialog == OPEN_DIALOG ? krl::get_open_filename_ext(filter, "", folder, caption)
                                                  : krl::get_save_filename_ext(filter, defaultName, folder, caption);
    // The dialog held the frame: the time it was open is no frame time for the timers.
    g.set_deltatimeforcezero(true);
    return path;
}

struct DialogTexts {
    std::string filter;
    std::string caption;
};

DialogTexts Texts(const FileCommand& command)
{
    const std::string caption = WithNametable(command.caption);
    if (command.list == NO_LIST)
        return {command.filter, caption};
    const std::string list = ListText(command.list);
    if (command.dialog == SAVE_DIALOG)
        return {qor::commands::SaveForm(list, command.filter), caption};
    const qor::commands::OpenDialogForm form = qor::commands::OpenForm(list, caption, command.filter);
    return {form.filter, (command.flags & FIXED_CAPTION) != 0 ? caption : form.caption};
}

krl::Value Ask(const FileCommand& command)
{
    const DialogTexts texts = Texts(command);
    const std::string name = command.dialog == OPEN_DIALOG ? "" : g.projname() + WithNametable(command.suffix);
    return AskPath(command.dialog, texts.filter, name, StartFolder(command), texts.caption);
}

// The dialogs of the commands outside the table (formats/FileDialogs.h), in the same manner: a folder
// variable's start folder, or the default folder without one.
krl::Value AskFramed(FileDialog dialog, const krl::Value& filter, const krl::Value& defaultName,
    const krl::Value& caption, const krl::Value& lastFolder)
{
    return AskPath(dialog, filter.Text(), defaultName.Text(), ::StartFolder(lastFolder), caption.Text());
}

void Act(const FileCommand& command, const krl::Value& path)
{
    if (command.dialog == OPEN_DIALOG) {
        // The open dialog offers existing files only, yet one may go before it is read.
        const bool present = krl::file_exists(path).Truthy();
        if (!present)
            Warn("Could not open " + path.Text());
        const bool taken = present && command.action(path);
        if ((command.flags & IMPORT_FLAGS) != 0 && (taken || (command.flags & WHEN_TAKEN) == 0)) {
            krl::CallScript(SaveTrue);
            krl::CallScript(SetQorUnsaved);
            g.set_settingssave(true);
        }
        return;
    }
    // The writers do not report a failed write; the file's absence afterwards does.
    std::error_code error;
    if (command.action(path) && !std::filesystem::exists(path.Text(), error))
        Warn("Could not write " + path.Text());
}

}  // namespace

void Warn(const std::string& text) { krl::CallScript(Error, text); }

void RunFileCommand(const FileCommand& command)
{
    const krl::Value path = Ask(command);
    if (path != "") {
        command.rememberFolder(path);
        Act(command, path);
    }
    if ((command.flags & KEEPS_MENU) == 0)
        krl::CallScript(FinishDropDown);
}

}  // namespace qor::files

#define QOR_FILE_COMMAND_SCRIPT(Script, Dialog, Folder, List, Filter, Caption, Suffix, Action, Flags)                  \
    KRL_SCRIPT(Script)                                                                                                 \
    {                                                                                                                  \
        using namespace qor::files;                                                                                    \
        RunFileCommand({Dialog, []() -> krl::Value { return g.Folder(); },                                             \
            [](const krl::Value& path) { RememberFolderOf(QorController::Var::Folder, path); }, List, Filter, Caption, \
            Suffix, Action, Flags});                                                                                   \
    }
QOR_FILE_COMMANDS(QOR_FILE_COMMAND_SCRIPT)
#undef QOR_FILE_COMMAND_SCRIPT

// (filter, default name, caption, last folder): the chosen path, or "" when cancelled.
KRL_SCRIPT(FrameOpenDialog) { result = qor::files::AskFramed(qor::files::OPEN_DIALOG, arg(0), arg(1), arg(2), arg(3)); }

// (filter, default name, caption, last folder): the chosen path, or "" when cancelled.
KRL_SCRIPT(FrameSaveDialog) { result = qor::files::AskFramed(qor::files::SAVE_DIALOG, arg(0), arg(1), arg(2), arg(3)); }
