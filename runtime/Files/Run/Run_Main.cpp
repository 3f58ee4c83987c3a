// The program entry: the working folder's '@' files, the restart loop and the timer resolution.

#include "Files/Run/Run_Main.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/JobWorker.h"
#include "Files/Code/RuntimeGlobals.h"
#include "Files/IO/Sandbox.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/CommandLine.h"
#include "Files/Run/GameDataLog.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_Window.h"
#include "Platform/Thread.h"
#include "Platform/Timing.h"

RunnerState g_Runner;

namespace {

// The finest period the clock's sleep honours, in milliseconds.
constexpr int TIMER_PERIOD_MINIMUM = 1;
constexpr int TIMER_PERIOD_MAXIMUM = 1000;

struct TimerResolution {
    int period = 0;
    bool set = false;
    int savedSleepMargin = 0;
};

TimerResolution s_timer;

// ---- '@' files ----

// The folders and file name that '@' separates, or none when a part is empty, "." or "..": such a
// name could lead out of the folder.
bool SplitAtName(std::string_view name, std::vector<std::string>* parts)
{
    parts->clear();
    size_t start = 0;
    for (size_t at = name.find('@'); ; at = name.find('@', start)) {
        const std::string_view part = name.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        parts->emplace_back(part);
        if (at == std::string_view::npos)
            return true;
        start = at + 1;
    }
}

bool IsMovableFile(int folder, const char* name)
{
    struct stat status{};
    if (name[0] == '.' || fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) != 0;
}

// Creates the folder when missing; false when the name is taken by anything but a real folder.
bool EnsureFolder(int folder, const std::string& path)
{
    struct stat status{};
    if (fstatat(folder, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return S_ISDIR(status.st_mode);
    return mkdirat(folder, path.c_str(), 0777) == 0;
}

void MoveAtFile(int folder, const char* name)
{
    std::vector<std::string> parts;
    if (std::string_view(name).find('@') == std::string_view::npos || !SplitAtName(name, &parts))
        return;
    std::string path;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        path += parts[i];
        if (!EnsureFolder(folder, path))
            return;
        path += '/';
    }
    path += parts.back();
    renameat2(folder, name, folder, path.c_str(), RENAME_NOREPLACE);
}

// ---- Passes ----

std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string() + "/";
}

void FindGameBesideProgram(const std::string& programFolder)
{
    const std::string path = programFolder + "game.dat";
    if (FILE* file = std::fopen(path.c_str(), "rb"); file != nullptr) {
        std::fclose(file);
        Options_State().gameFile = path;
    }
}

void ClearRunState()
{
    g_Runner.running = false;
    g_Runner.quit = false;
    Options_State().gameFile.clear();
    Window_ResetState();
    GC_CollectFull();
    GC_FreeObjectPools();
}

// One pass of the restart loop; false when there was no game to run.
bool RunPass(const std::string& programFolder)
{
    g_Runner.restart = false;
    FindGameBesideProgram(programFolder);
    CommandLine_Parse(g_Runner.commandLine.c_str());
    RunOptions& options = Options_State();
    Runner_OpenConsoles(options.outputFile, options.debugOutputFile);
    if (!options.gameFile.empty())
        options.gameFile = Sandbox_FullPath(options.gameFile.c_str());
    if (!Runner_PreInit())
        return true;
    Timer_SetResolution(TIMER_PERIOD_MINIMUM);
    const bool started = Runner_StartUp();
    if (started) {
        if (!options.headless) {
            while (g_Runner.running)
                Run_MainLoopPass();
        }
        if (!g_Runner.running)
            Run_EndGame();
    }
    Runner_PreShutdown();
    Window_PostQuit();
    Runner_Shutdown();
    Runner_BuildRestartCommandLine();
    ClearRunState();
    Runner_CloseConsoles();
    return started;
}

}  // namespace

std::string Runner_JoinArguments(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!line.empty())
            line += ' ';
        const bool quoted = argument.empty() || argument.find_first_of(" \t") != std::string_view::npos;
        if (quoted)
            line += '"';
        line += argument;
        if (quoted)
            line += '"';
    }
    return line;
}

void Runner_SortAtFiles(const std::string& folder)
{
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing))
        names.emplace_back(entry->d_name);
    const int handle = dirfd(listing);
    for (const std::string& name : names) {
        if (IsMovableFile(handle, name.c_str()))
            MoveAtFile(handle, name.c_str());
    }
    closedir(listing);
}

void Timer_SetResolution(int periodMilliseconds)
{
    if (s_timer.set) {
        s_timer.set = false;
        GameData_Log(Console::Debug, "Unsetting previous scheduler resolution of %d\n", s_timer.period);
        g_SleepMargin = s_timer.savedSleepMargin;
    }
    if (periodMilliseconds <= 0)
        return;
    s_timer.period = std::clamp(periodMilliseconds, TIMER_PERIOD_MINIMUM, TIMER_PERIOD_MAXIMUM);
    s_timer.set = true;
    GameData_Log(Console::Debug, "Setting scheduler resolution to %d\n", s_timer.period);
    s_timer.savedSleepMargin = g_SleepMargin;
    if (static_cast<unsigned>(s_timer.period) < static_cast<unsigned>(g_SleepMargin))
        g_SleepMargin = s_timer.period;
}

int Timer_GetResolution() { return s_timer.set ? s_timer.period : -1; }

int WinMain(int argc, char** argv)
{
    g_Runner = RunnerState{};
    Thread_MarkMainThread();
    RuntimeGlobals_Construct();
    Options_Reset();
    g_Runner.commandLine = Runner_JoinArguments(argc, argv);
    const std::string programFolder = ProgramFolder();
    if (!programFolder.empty())
        Runner_SortAtFiles(programFolder);

    bool gameFound = true;
    do {
        gameFound = RunPass(programFolder);
    } while (gameFound && g_Runner.restart);

    if (s_timer.set)
        Timer_SetResolution(0);
    g_JobWorkerPool.StopThreads();
    return gameFound ? g_Runner.exitCode : 1;
}
