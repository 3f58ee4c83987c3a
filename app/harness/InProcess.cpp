#include "harness/InProcess.h"

#include "AppLayer/Krl.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Window.h"
#include "harness/Probe.h"
#include "platform/null/null_window_system.h"

namespace qor::probe {

InProcessRun RunInProcess(
    std::vector<std::string> arguments, int frameLimit, const std::function<bool(int frame)>& step)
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
    Window_SetSystem(&system);
    const int exitCode = WinMain(static_cast<int>(argv.size()), argv.data());
    Window_SetSystem(nullptr);
    SetStep(nullptr);
    return {exitCode, frame};
}

}  // namespace qor::probe
