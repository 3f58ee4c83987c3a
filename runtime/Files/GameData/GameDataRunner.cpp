// RunnerLoadGame: where the game data comes from, and reading it. Kept apart from the options INI
// because it needs the compiled program's link record.

#include <memory>
#include <utility>
#include <vector>

#include "Files/Code/CompiledLink.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataFile.h"
#include "Files/IO/MappedFile.h"
#include "Files/IO/Sandbox.h"
#include "Files/Option/Option_Main.h"

namespace {

constexpr uint32_t FORM_BIG_ENDIAN = GameData_ChunkId("MROF");

CompiledLink s_link{};

// The game data's folder is both the working directory and the root of the bundle area: the files
// that ship beside the game data are read from there, wherever the program itself lies.
void SetWorkingDirectory(const std::string& gamePath)
{
    const std::string full = Sandbox_FullPath(gamePath.c_str());
    SandboxState& sandbox = Sandbox_State();
    sandbox.workingDirectory = full.substr(0, full.rfind('/') + 1);
    sandbox.programFolder = sandbox.workingDirectory;
    const std::string rule(73, '#');
    LoaderConsole->Output(
        "%s\n####!!!!$$$$$$ pwd - %s\n%s\n", rule.c_str(), sandbox.workingDirectory.c_str(), rule.c_str());
}

// The path and whether it lives in the bundle (else the save area); none when there is no game.
bool DecidePath(const RunOptions& options, std::string* path, bool* inBundle)
{
    *inBundle = true;
    if (g_CompiledLink->embeddedGameData != nullptr) {
        *path = Sandbox_State().programFolder;
        return true;
    }
    if (!options.gameFile.empty()) {
        *path = options.gameFile;
        SetWorkingDirectory(*path);
        if (!LoadSave_BundleFileExists(path->c_str())) {
            LoaderConsole->Output("not in bundle\n");
            *inBundle = false;
        }
        return true;
    }
    if (options.headless)
        return false;
    const std::optional<std::string> chosen = Options_AskForGameFile();
    if (!chosen)
        return false;
    *path = *chosen;
    SetWorkingDirectory(*path);
    return true;
}

}  // namespace

bool RunnerLoadGame()
{
    GameDataState& state = GameData_State();
    RunOptions& options = Options_State();
    LoaderConsole->Output("RunnerLoadGame: %s\n", options.gameFile.c_str());
    CompiledLink_Init(&s_link);
    g_CompiledLink = &s_link;

    std::string path;
    bool inBundle = true;
    if (!DecidePath(options, &path, &inBundle)) {
        state.failure = "Unable to find game!!: no game file";
        return false;
    }
    LoaderConsole->Output("RunnerLoadGame() - %s\n", path.c_str());
    options.gameFile = path;
    GameData_ApplyOptionsIni(path);
    GameData_ReadDebugInformation(path);

    LoaderConsole->Output("Reading File %s\n", path.c_str());
    // The file is many megabytes, mostly texture pages: it is mapped, so the start reads only the
    // pages it touches. Where it cannot be mapped it is read straight into the bytes the game data
    // keeps, since every copy on the way costs the start its pages.
    if (s_link.embeddedGameData != nullptr) {
        state.gameFilePath = path;
        GameData_SetFile(s_link.embeddedGameData, s_link.embeddedGameDataSize);
    } else if (std::shared_ptr<MappedFile> mapped
               = inBundle ? LoadSave_MapBundleFile(path.c_str()) : LoadSave_MapSaveFile(path.c_str())) {
        state.gameFilePath = path;
        GameData_SetFile(std::move(mapped));
    } else {
        std::vector<uint8_t> bytes;
        const bool read = inBundle ? LoadSave_ReadBundleFileInto(path.c_str(), &bytes)
                                   : LoadSave_ReadSaveFileInto(path.c_str(), &bytes);
        if (!read) {
            OutputConsole->Output("FAILED to load File %s\n", path.c_str());
            state.failure = "Unable to find game!!: " + path;
            return false;
        }
        state.gameFilePath = path;
        GameData_SetFile(std::move(bytes));
    }
    LoaderConsole->Output("Loaded File %s(%d)\n", path.c_str(), static_cast<int>(GameData_State().file.Size()));
    uint32_t magic = 0;
    if (GameData_State().file.Contains(0, 4) && GameData_State().file.U32(0, &magic, "container header")
        && (magic == GameData_ChunkId("FORM") || magic == FORM_BIG_ENDIAN))
        LoaderConsole->Output("IFF wad found\n");
    return true;
}
