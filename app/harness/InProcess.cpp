#include "harness/InProcess.h"

#include "AppLayer/Krl.h"
#include "Files/IO/Dialog.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Window.h"
#include "harness/Probe.h"
#include "platform/null/null_window_system.h"

namespace qor::probe {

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

    platform::NullWindowSystem system;
    if (!desktop.monitors.empty())
        system.SetMonitors(desktop.monitors);
    Window_SetSystem(&system);
    if (desktop.dialogs != nullptr)
        Dialog_SetBackend(desktop.dialogs);
    const int exitCode = WinMain(static_cast<int>(argv.size()), argv.data());
    Window_SetSystem(nullptr);
    SetStep(nullptr);
    return {exitCode, frame};
}

}  // namespace qor::probe
