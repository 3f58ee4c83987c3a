/*
 * Settles where a game's saves live and brings older ones along. The save folder is asked for
 * first; if nobody chose it and the running game belongs to this executable, the folder named
 * after the program is renamed to it. A refused or failed move leaves the old folder where it is.
 */
#include "Files/Run/Run_SaveArea.h"

#include <filesystem>

#include "Files/Code/CompiledLink.h"
#include "Files/Debug/Console.h"
#include "Files/IO/Sandbox.h"
#include "Files/Option/Option_Main.h"
#include "Files/Window/Run_WindowPaths.h"
#include "Host/ExecutablePath.h"

namespace {

// Keeps the final '/': "/a/b" gives "/a/". Without a '/', npos + 1 wraps to 0 and the result is
// empty.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Only the program's own game may take the executable's folder: a runner started on other game
// data shared that folder among all of them.
bool GameIsTheProgramsOwn()
{
    if (g_CompiledLink != nullptr && g_CompiledLink->embeddedGameData != nullptr)
        return true;
    const std::string program = Process_ExecutablePath();
    const std::string& game = Options_State().gameFile;
    return !program.empty() && !game.empty() && FolderOf(Sandbox_FullPath(game.c_str())) == FolderOf(program);
}

// With the '/' kept, parent_path of "/a/b/" would be "/a/b", the target itself, and a link would
// be followed. The root "/" stays as it is.
std::string WithoutTrailingSeparator(const std::string& folder)
{
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

}  // namespace

bool Runner_MoveSaveFolder(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty() || from == to)
        return false;
    const std::filesystem::path source = WithoutTrailingSeparator(from);
    const std::filesystem::path target = WithoutTrailingSeparator(to);
    std::error_code error;
    // symlink_status does not follow links: a linked source is refused, and even a dangling link
    // counts as an existing target.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(source, error))
        || std::filesystem::exists(std::filesystem::symlink_status(target, error)))
        return false;
    std::filesystem::create_directories(target.parent_path(), error);
    // Overwrites the error of create_directories; a parent that could not be made shows up here as
    // a failed rename.
    std::filesystem::rename(source, target, error);
    if (error) {
        LoaderConsole->Output("Saves left in %s: %s\n", from.c_str(), error.message().c_str());
        return false;
    }
    LoaderConsole->Output("Saves moved from %s to %s\n", from.c_str(), to.c_str());
    return true;
}

void Runner_SettleSaveArea()
{
    // Read before GetSavePrePend, which may itself set the sandbox's save folder.
    const bool chosen = Sandbox_SaveFolderChosen();
    const std::string& save = GetSavePrePend();
    if (!chosen && !save.empty() && GameIsTheProgramsOwn())
        Runner_MoveSaveFolder(Sandbox_ProgramSaveFolder(), save);
}
