// The program entry and the restart loop.

#include "Files/Run/Run_Main.h"

#include <filesystem>

#include "Files/Base/JobWorker.h"
#include "Files/Font/Font.h"
#include "Files/IO/Sandbox.h"
#include "Files/Option/CommandLine.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Crash.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/RuntimeGlobals.h"
#include "Files/Window/Run_Window.h"
#include "Host/HeapReuse.h"
#include "Host/Thread.h"
#include "Host/Timing.h"

namespace {

// The finest timer period the clock's sleep honours, in milliseconds.
constexpr int TIMER_PERIOD_FINEST = 1;

// Returns the folder of the running executable with a trailing slash, because callers append a
// file name directly: "/opt/game/run" gives "/opt/game/". An unreadable link gives an empty
// string, and WinMain then sorts no files.
std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string() + "/";
}

// One pass of the restart loop; false when there was no game to run.
bool RunPass(const std::string& programFolder)
{
    // Cleared first, so the early return after Runner_PreInit leaves no restart request and the
    // loop in WinMain ends.
    g_Runner.restart = false;
    // Runs before the arguments are parsed, so that a "-game" argument replaces the game.dat found
    // here.
    Runner_FindGameBesideProgram(programFolder);
    CommandLine_ParseArguments(g_Runner.arguments);
    Runner_GrantCommandLineFiles(g_Runner.arguments);
    RunOptions& options = Options_State();
    Runner_ConfigureConsoles(options);
    if (options.minidump)
        Crash_InstallHandlers();
    if (!options.gameFile.empty())
        options.gameFile = Sandbox_FullPath(options.gameFile.c_str());
    if (!Runner_PreInit())
        return true;
    Timer_SetResolution(TIMER_PERIOD_FINEST);
    const bool started = Runner_StartUp();
    if (started) {
        if (!options.headless) {
            while (g_Runner.running)
                Run_MainLoopPass();
        }
        if (!g_Runner.running) {
            Run_EndGame();
            // A restart keeps the game data's fonts; the true end frees them.
            Font_Shutdown();
        }
    }
    Runner_PreShutdown();
    Window_PostQuit();
    Runner_Shutdown();
    // The next game travels in the rebuilt arguments, not in the options: Run_ClearState empties
    // gameFile, and the next pass parses it again from "-game".
    Runner_BuildRestartCommandLine();
    Run_ClearState();
    return started;
}

}  // namespace

void Runner_FindGameBesideProgram(const std::string& programFolder)
{
    const std::string path = programFolder + "game.dat";
    if (LoadSave_FileExists(path.c_str()))
        Options_State().gameFile = path;
}

void Runner_GrantCommandLineFiles(const std::vector<std::string>& arguments)
{
    AllowedPath** grants = &Sandbox_State().readList;
    // Token 0 is the program's path, so the walk starts at 1. An option such as "-game" is tested
    // like the rest and drops out unless a regular file has that name.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string full = Sandbox_FullPath(arguments[i].c_str());
        // With an error code passed in, is_regular_file answers false for a path it cannot examine
        // instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(full, error) && !AllowedPaths_Contains(*grants, full.c_str()))
            AllowedPaths_Add(grants, full.c_str(), false);
    }
}

int WinMain(int argc, char** argv)
{
    Heap_KeepLargeFreedBlocks();
    g_Runner = RunnerState{};
    Thread_MarkMainThread();
    RuntimeGlobals_Construct();
    Options_Reset();
    if (argc > 0)
        g_Runner.arguments.assign(argv, argv + argc);
    const std::string programFolder = ProgramFolder();
    if (!programFolder.empty())
        Runner_SortAtFiles(programFolder);

    bool gameFound = true;
    do {
        gameFound = RunPass(programFolder);
    } while (gameFound && g_Runner.restart);

    // A pass leaves its period in force when it ends; Timer_GetResolution gives -1 when there is
    // none to undo.
    if (Timer_GetResolution() > 0)
        Timer_SetResolution(0);
    g_JobWorkerPool.StopThreads();
    // A failed start-up gives 1, otherwise the exit code the run stored, which starts as 0.
    return gameFound ? g_Runner.exitCode : 1;
}
