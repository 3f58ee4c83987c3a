#include "Files/Window/Run_WindowPaths.h"

#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/IO/Sandbox.h"
#include "Files/Option/Option_Main.h"
#include "Host/ExecutablePath.h"

namespace {

std::string s_modulePath;
std::string s_gameFileDirectory;
bool s_gameFileDirectoryKnown = false;
std::string s_savePrePend;

}  // namespace

const std::string& GetModulePathUTF8()
{
    if (s_modulePath.empty())
        s_modulePath = Process_ExecutablePath();
    return s_modulePath;
}

const std::string& GetGameFileDirectory()
{
    if (!s_gameFileDirectoryKnown) {
        const std::string& gameFile = Options_State().gameFile;
        size_t separator = gameFile.rfind('/');
        if (separator == std::string::npos)
            separator = gameFile.rfind('\\');
        s_gameFileDirectory = separator == std::string::npos ? std::string() : gameFile.substr(0, separator);
        s_gameFileDirectory += '\\';
        s_gameFileDirectoryKnown = true;
    }
    return s_gameFileDirectory;
}

const std::string& GetSavePrePend()
{
    // The one root: game_save_id names the folder the sandbox saves to. A folder chosen for the
    // sandbox (an embedder's, a test's, or the project's once adopted) stands, and is read afresh, so
    // a run in the same process with another sandbox never sees the last one's.
    SandboxState& sandbox = Sandbox_State();
    if (Sandbox_SaveFolderChosen())
        return sandbox.saveFolder;
    const char* project = GameData_State().projectName;
    if (!s_savePrePend.empty() || project == nullptr || project[0] == '\0')
        return s_savePrePend;
    s_savePrePend = Sandbox_SaveFolderFor(project);
    LoaderConsole->Output("SavePrePend = %s\n", s_savePrePend.c_str());
    if (!s_savePrePend.empty()) {
        sandbox.saveFolder = s_savePrePend;
        sandbox.saveFolderByProgram = false;
    }
    return s_savePrePend;
}

void WindowPaths_Reset()
{
    s_modulePath.clear();
    s_gameFileDirectory.clear();
    s_gameFileDirectoryKnown = false;
    s_savePrePend.clear();
}
