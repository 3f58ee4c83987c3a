#include "harness/InProcess.h"

#include "AppLayer/Entry.h"
#include "AppLayer/Krl.h"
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
    const int exitCode = krl::RunProgram(static_cast<int>(argv.size()), argv.data(), system, desktop.dialogs);
    SetStep(nullptr);
    return {exitCode, frame};
}

}  // namespace qor::probe
