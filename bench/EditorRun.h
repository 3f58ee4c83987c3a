#pragma once
// The editor run for a benchmark: started on the harness's game data with the null window system (or
// drawn on SDL's offscreen GL device) and a temporary save area, ended in its first frame after `step`
// ran in that frame; or drawn for as many frames as a step asks for.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Files/IO/Sandbox.h"
#include "harness/InProcess.h"

namespace bench {

// A temporary save area of the benchmark process's own, and the harness's game data as the program's.
inline void UseBenchFolders()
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
}

// Runs the editor and ends it in the first frame, after `step` ran in that frame; false when the
// editor did not start. `drawn` runs it on SDL's offscreen GL device instead of the null window system.
inline bool RunEditor(const std::function<void()>& step, bool drawn = false)
{
    UseBenchFolders();
    bool ran = false;
    qor::probe::RunInProcess({"-game", VORNALT_PROBE_GAME_DATA, "-noerrors"}, 1,
        [&](int) {
            step();
            ran = true;
            return false;
        },
        {.drawn = drawn});
    return ran;
}

// Runs the drawn editor on a display of `width` x `height`; `step` runs in each frame's Step from the
// third on (the window sized and centred by then) until it returns false.
inline bool RunDrawnEditor(const std::function<bool(int frame)>& step, int width = 1920, int height = 1080)
{
    UseBenchFolders();
    const platform::Rectangle display{0, 0, width, height};
    qor::probe::InProcessDesktop desktop;
    desktop.monitors = {platform::Monitor{.bounds = display, .workArea = display, .primary = true}};
    desktop.drawn = true;
    bool ran = false;
    qor::probe::RunInProcess(
        {"-game", VORNALT_PROBE_GAME_DATA, "-noerrors"}, 1000000,
        [&](int frame) {
            ran = true;
            return frame < 3 || step(frame);
        },
        desktop);
    return ran;
}

}  // namespace bench
