#pragma once
// The editor started inside this process, as the program starts it: the runtime's own entry on the
// null window system, with the probe instance running `step` in each frame's Step (frame from 1)
// until it returns false or `frameLimit` frames have run. The frames run back to back, with no wait
// for the display's pace, and every run starts with the frame timing of a fresh process. Shared by
// the test fixture and the fuzz targets that need the editor's scripts running.

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_backend.h"
#include "platform/display.h"
#include "platform/window_system.h"

namespace qor::probe {

struct InProcessRun {
    int exitCode;
    int frames;
};

// What the run's desktop offers: its monitors (the window system's own when empty), the dialogs'
// backend (the window system's when null; not owned), and whether it draws: SDL's window system on
// its offscreen driver with OpenGL drawn by Mesa in software, instead of the null window system.
struct InProcessDesktop {
    std::vector<platform::Monitor> monitors;
    platform::DialogBackend* dialogs = nullptr;
    bool drawn = false;
    // Whether the null window system's device lists its calls from the first frame on, as tests
    // read them; a long run (a fuzz target's) would keep every call it ever made.
    bool listsCalls = true;
};

// `arguments` follow the program's name on its command line.
InProcessRun RunInProcess(std::vector<std::string> arguments, int frameLimit,
    const std::function<bool(int frame)>& step, const InProcessDesktop& desktop = {});

}  // namespace qor::probe
