// The frame every import and export command runs in (FileCommands.h), and the commands' scripts.

#include <filesystem>
#include <string>

#include "AppLayer/Folders.h"
#include "commands/FileCommands.h"
#include "commands/kernels/FileFrame.h"
#include "document/Document.h"
#include "shell/Controller.h"
#include "shell/LaterScripts.h"
#include "shell/Shell.h"

namespace qor::files {

namespace {

constexpr const char* NAMETABLE_MARK = "{N}";
constexpr const char* PALETTES_FOLDER_NAME = "palettes";

std::string WithNametable(std::string text)
{
    const std::string number = std::to_string(static_cast<int>(g.active_nam()));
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

std::string Home()
{
    const krl::Value home = krl::environment_get_variable("HOME");
    return home.Text().empty() ? "/" : home.Text() + "/";
}

std::string StartFolder(const FileCommand& command)
{
    const krl::Value last = command.lastFolder();
    const std::optional<std::string> remembered
        = last == -1 || last.Raw().kind != VALUE_STRING ? std::nullopt : std::optional<std::string>(last.Text());
    const std::string fallback = (command.flags & PALETTES_FOLDER) != 0 ? krl::WorkingDirectory() + PALETTES_FOLDER_NAME
                                                                        : std::string(g.defaultnolastfolder());
    // The dialog runs outside the sandbox, so the folder is looked up as the system has it.
    return qor::commands::StartFolder(remembered, fallback, Home(), [](const std::string& folder) {
        std::error_code error;
        return std::filesystem::is_directory(folder, error);
    });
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
    const std::string folder = StartFolder(command);
    if (command.dialog == OPEN_DIALOG)
        return krl::get_open_filename_ext(texts.filter, "", folder, texts.caption);
    return krl::get_save_filename_ext(
        texts.filter, g.projname() + WithNametable(command.suffix), folder, texts.caption);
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
    // The modal dialog held the frame: the time it was open is no frame time for the timers.
    g.set_deltatimeforcezero(true);
    if (path != "") {
        command.rememberFolder(krl::filename_path(path));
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
        RunFileCommand({Dialog, [] { return krl::Value(g.Folder()); },                                                 \
            [](const krl::Value& folder) { g.set_##Folder(folder); }, List, Filter, Caption, Suffix, Action, Flags});  \
    }
QOR_FILE_COMMANDS(QOR_FILE_COMMAND_SCRIPT)
#undef QOR_FILE_COMMAND_SCRIPT
