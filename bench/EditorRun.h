#pragma once
// The editor run for a benchmark: started on the harness's game data with the null window system (or
// drawn on SDL's offscreen GL device) and a temporary save area, ended in its first frame after `step` ran in that frame.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Files/IO/Sandbox.h"
#include "harness/InProcess.h"

namespace bench {

// Runs the editor and ends it in the first frame, after `step` ran in that frame; false when the
// editor did not start. `drawn` runs it on SDL's offscreen GL device instead of the null window system.
inline bool RunEditor(const std::function<void()>& step, bool drawn = false)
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

}  // namespace bench
