/*
 * Connects the script built-ins to the file-name dialogs and records what the user's choice
 * permits. The four built-ins all go through Ask and differ only in whether a folder and title are
 * read, which dialog runs and which sandbox list gets the grant. FileDialog_InitFunctions
 * registers them from the list in the header, so a new entry there needs only its function here.
 */
#include "Files/IO/FileDialog_Builtins.h"

#include <optional>
#include <string>

#include "Files/Code/Arguments.h"
#include "Files/IO/FileDialog.h"
#include "Files/IO/Sandbox.h"
#include "Files/Services/PlatformServices.h"

namespace {

using FileDialog = std::optional<std::string> (*)(const char*, const char*, const char*, const char*);

// Reads the texts (folder and title only for the four-argument forms), shows the dialog, grants the
// chosen file to the list and answers it.
void Ask(RValue& result, RValue* args, bool withFolderAndTitle, FileDialog dialog, AllowedPath** grants)
{
    const std::string filter = WZGS(args, 0);
    const std::string defaultName = WZGS(args, 1);
    // Left unset for the two-argument forms, whose args hold nothing at 2 and 3; the dialog then
    // gets null for both.
    std::optional<std::string> folder;
    std::optional<std::string> title;
    if (withFolderAndTitle) {
        folder = WZGS(args, 2);
        title = WZGS(args, 3);
    }
    const std::optional<std::string> chosen = dialog(
        filter.c_str(), defaultName.c_str(), folder ? folder->c_str() : nullptr, title ? title->c_str() : nullptr);
    // The grant holds the full path, while the script receives the path just as the dialog
    // answered it.
    if (chosen)
        AllowedPaths_Add(grants, Sandbox_FullPath(chosen->c_str()).c_str(), false);
    RValue::SetString(&result, chosen ? chosen->c_str() : "");
    // Runs after a cancel as well, since the user has typed and clicked in the dialog either way.
    g_PlatformServices.clearInput();
}

// Gives the address of the list head, so that adding to an empty list can set it.
AllowedPath** ReadGrants() { return &Sandbox_State().readList; }
AllowedPath** WriteGrants() { return &Sandbox_State().writeList; }

}  // namespace

void F_GetOpenFileName(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Ask(result, args, false, Dialog_GetOpenFileName, ReadGrants());
}

void F_GetOpenFileNameExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Ask(result, args, true, Dialog_GetOpenFileName, ReadGrants());
}

void F_GetSaveFileName(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Ask(result, args, false, Dialog_GetSaveFileName, WriteGrants());
}

void F_GetSaveFileNameExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Ask(result, args, true, Dialog_GetSaveFileName, WriteGrants());
}

void FileDialog_InitFunctions()
{
// The list's entries run name, count, function, while Function_Add takes the function before the
// count; the macro swaps them.
#define FILE_DIALOG_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    FILE_DIALOG_BUILTINS(FILE_DIALOG_REGISTER)
#undef FILE_DIALOG_REGISTER
}
