#include "harness/InProcess.h"

#include "AppLayer/Entry.h"
#include "AppLayer/Krl.h"
#include "Files/Graphics_API/Graphics_Pacing.h"
#include "Files/Run/Run_Loop.h"
#include "Host/Timing.h"
#include "harness/Probe.h"
#include "platform/null/null_window_system.h"

namespace qor::probe {

namespace {

int64_t PacingNow() { return Timing_Time(); }
void PacingSkip(int64_t) { }

// Each run starts with the frame timing and pacing of a fresh process, and its frames follow each
// other at once: a test waits for no display (the tests of the editor's timers set the frame's delta
// themselves), and the timing the runtime keeps process-wide would otherwise carry one run's pace
// into the next.
void StartUnpaced()
{
    static const PacingClock unpaced{PacingNow, PacingSkip};
    g_FrameTiming = FrameTiming{};
    g_FrameTiming.frameWait = false;
    Pacing_State() = PacingState{};
    Pacing_SetClock(&unpaced);
}

void EndUnpaced()
{
    Pacing_SetClock(nullptr);
    Pacing_State() = PacingState{};
    g_FrameTiming = FrameTiming{};
}

}  // namespace

InProcessRun RunInProcess(std::vector<std::string> arguments, int frameLimit,
    const std::function<bool(int frame)>& step, const InProcessDesktop& desktop)
{
    int frame = 0;
    bool ending = false;
    SetStep([&] {
        if (ending)
            return;
        ++frame;
        if (!step(frame) || frame >= frameLimit) {
            ending = true;
            krl::game_end(0);
        }
    });
    arguments.insert(arguments.begin(), "vornalt");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());

    platform::NullWindowSystem nullSystem;
    if (!desktop.monitors.empty())
        nullSystem.SetMonitors(desktop.monitors);
    platform::WindowSystem& system = desktop.windows != nullptr ? *desktop.windows : nullSystem;
    StartUnpaced();
    const int exitCode = krl::RunProgram(static_cast<int>(argv.size()), argv.data(), system, desktop.dialogs);
    EndUnpaced();
    SetStep(nullptr);
    return {exitCode, frame};
}

}  // namespace qor::probe
