#pragma once
// The editor run for a benchmark: started on the harness's game data with the null window system and
// a temporary save area, ended in its first frame after `step` ran in that frame.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppLayer/Krl.h"
#include "Files/IO/Sandbox.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Window.h"
#include "harness/Probe.h"
#include "platform/null/null_window_system.h"

namespace bench {

// Runs the editor and ends it in the first frame, after `step` ran in that frame; false when the
// editor did not start.
inline bool RunEditor(const std::function<void()>& step)
{
    static const std::string saveFolder = [] {
        const std::filesystem::path folder
            = std::filesystem::temp_directory_path() / ("vornalt-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder.string() + "/";
    }();
    Sandbox_State().saveFolder = saveFolder;
    // The game data is read from the program's folder.
    Sandbox_State().programFolder = std::filesystem::path(VORNALT_PROBE_GAME_DATA).parent_path().string() + "/";
    bool ended = false;
    qor::probe::SetStep([&] {
        if (ended)
            return;
        ended = true;
        step();
        krl::game_end(0);
    });
    std::vector<std::string> line = {"vornalt", "-game", VORNALT_PROBE_GAME_DATA, "-noerrors"};
    std::vector<char*> argv;
    for (std::string& argument : line)
        argv.push_back(argument.data());
    platform::NullWindowSystem system;
    Window_SetSystem(&system);
    WinMain(static_cast<int>(argv.size()), argv.data());
    Window_SetSystem(nullptr);
    qor::probe::SetStep(nullptr);
    return ended;
}

}  // namespace bench
