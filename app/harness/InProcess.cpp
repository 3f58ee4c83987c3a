#include "harness/InProcess.h"

#include <optional>
#include <utility>

#include "AppLayer/Entry.h"
#include "AppLayer/Krl.h"
#include "Files/Graphics_API/Graphics_Pacing.h"
#include "Files/Run/Run_Loop.h"
#include "Host/Timing.h"
#include "harness/Probe.h"
#include "platform/null/null_window_system.h"
#include "platform/sdl/sdl_window_system.h"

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

// SDL's window system on the monitors the test gives: a display of the test's size whatever the
// offscreen driver reports.
class DrawnDesktop : public platform::WindowSystem {
public:
    explicit DrawnDesktop(std::vector<platform::Monitor> monitors) : m_monitors(std::move(monitors)) { }

    platform::OpenWindowResult OpenWindow(const platform::WindowDescription& description) override
    {
        return m_sdl.OpenWindow(description);
    }
    platform::CreateDeviceResult CreateDevice(platform::Window& window, platform::gpu::Driver driver) override
    {
        return m_sdl.CreateDevice(window, driver);
    }
    bool PollEvent(platform::Event& event) override { return m_sdl.PollEvent(event); }
    void WaitForEvents(int64_t microseconds) override { m_sdl.WaitForEvents(microseconds); }
    std::vector<platform::Monitor> Monitors() override { return m_monitors.empty() ? m_sdl.Monitors() : m_monitors; }
    void SetCursor(platform::SystemCursor cursor) override { m_sdl.SetCursor(cursor); }
    bool KeyHeld(int key) override { return m_sdl.KeyHeld(key); }
    bool NumLockOn() override { return m_sdl.NumLockOn(); }
    void SendKey(int key, bool down) override { m_sdl.SendKey(key, down); }
    platform::Point CursorScreenPosition() override { return m_sdl.CursorScreenPosition(); }
    std::string ClipboardText() override { return m_sdl.ClipboardText(); }
    bool SetClipboardText(const std::string& utf8) override { return m_sdl.SetClipboardText(utf8); }
    std::optional<int> ShowMessageBox(const platform::MessageBoxRequest& request) override
    {
        return m_sdl.ShowMessageBox(request);
    }

private:
    platform::sdl::SdlWindowSystem m_sdl;
    std::vector<platform::Monitor> m_monitors;
};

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
    platform::NullWindowSystem nullSystem;
    int frame = 0;
    bool ending = false;
    SetStep([&] {
        if (ending)
            return;
        ++frame;
        if (frame == 1 && !desktop.listsCalls && nullSystem.LastDevice() != nullptr) {
            nullSystem.LastDevice()->SetRecording(false);
            nullSystem.LastDevice()->ClearCalls();
        }
        if (!step(frame) || frame >= frameLimit) {
            ending = true;
            krl::game_end(0);
        }
    });
    arguments.insert(arguments.begin(), "vornalt");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());

    if (!desktop.monitors.empty())
        nullSystem.SetMonitors(desktop.monitors);
    std::optional<DrawnDesktop> drawn;
    if (desktop.drawn)
        drawn.emplace(desktop.monitors);
    platform::WindowSystem& system = drawn ? static_cast<platform::WindowSystem&>(*drawn) : nullSystem;
    StartUnpaced();
    const int exitCode = krl::RunProgram(static_cast<int>(argv.size()), argv.data(), system, desktop.dialogs);
    EndUnpaced();
    SetStep(nullptr);
    return {exitCode, frame};
}

}  // namespace qor::probe
