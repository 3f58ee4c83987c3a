#pragma once
// The SDL2 window system: the real desktop (X11 or Wayland), or SDL's offscreen driver for headless
// runs. Windows must not outlive the system that opened them.

#include "platform/sdl/events.h"
#include "platform/sdl/quiet_pumps.h"
#include "platform/window_system.h"

#include <SDL_mouse.h>
#include <SDL_video.h>

#include <array>
#include <deque>
#include <string>
#include <utility>

// Xlib's display, kept opaque here: its header's macros (None, ...) would change the platform's words.
struct _XDisplay;

namespace platform::sdl {

// A run whose X server goes away ends at once with this code, as a start that finds no display does.
inline constexpr int DISPLAY_LOST_EXIT_CODE = 2;
// On the x11 driver, from now on (display_loss.cpp).
void EndOnDisplayLoss();
// The X server's connection that the window was opened on; null off the x11 driver (event_wait.cpp).
_XDisplay* X11DisplayOf(SDL_Window* window);
// SIGINT and SIGTERM counted (platform/quit_requests.h) on their way to the handlers SDL put in
// place, and SIGHUP taken as SIGTERM, from now until the stop (quit_signals.cpp).
void CountQuitSignals();
void StopCountingQuitSignals();
// How long the program may take to end after SIGTERM before it is ended (10 s; tests make it short).
void SetQuitGrace(unsigned seconds);

class SdlWindow : public Window {
public:
    explicit SdlWindow(SDL_Window* window);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    std::string Caption() const override;
    void SetCaption(std::string_view utf8) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    Point ClientPosition() const override;
    void SetClientPosition(Point position) override;
    Size ClientSize() const override;
    void SetClientSize(Size size) override;
    void SetClientSizeLimits(Size minimum, Size maximum) override;
    Borders FrameBorders() const override;
    WindowState State() const override;
    void Minimise() override;
    void Maximise() override;
    void Restore() override;
    bool IsFullscreen() const override;
    void SetFullscreen(bool fullscreen) override;
    bool HasFocus() const override;
    void Focus() override;
    int MonitorIndex() const override;
    void MoveMouse(Point position) override;

    // For the graphics layer, which makes its context in this window.
    SDL_Window* Handle() const { return m_window; }
    // The window of an SDL window id; null for another or none.
    static SdlWindow* FromId(Uint32 windowId);

    // The window's picture was lost (exposed, resized, shown again): the window system notes it, and
    // the window's device asks at each present, so a repeated frame is still drawn then.
    void LosePicture() { m_pictureLost = true; }
    bool TakePictureLost() { return std::exchange(m_pictureLost, false); }

private:
    SDL_Window* m_window;
    bool m_pictureLost = false;
};

class SdlWindowSystem : public WindowSystem {
public:
    SdlWindowSystem();
    ~SdlWindowSystem() override;
    SdlWindowSystem(const SdlWindowSystem&) = delete;
    SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

    // False when SDL found no video driver (no display); windows cannot be opened then.
    bool HasDisplay() const { return m_videoReady; }

    OpenWindowResult OpenWindow(const WindowDescription& description) override;
    // An OpenGL device (platform/gl) in a window opened for OpenGL.
    CreateDeviceResult CreateDevice(Window& window, gpu::Driver driver) override;
    bool PollEvent(Event& event) override;
    // On X11 a wait on the display's connection; elsewhere (the offscreen driver) a plain sleep.
    void WaitForEvents(int64_t microseconds) override;
    std::vector<Monitor> Monitors() override;
    void SetCursor(SystemCursor cursor) override;
    bool KeyHeld(int key) override;
    bool NumLockOn() override;
    void SendKey(int key, bool down) override;
    Point CursorScreenPosition() override;
    std::string ClipboardText() override;
    bool SetClipboardText(const std::string& utf8) override;
    std::optional<int> ShowMessageBox(const MessageBoxRequest& request) override;

private:
    void LoadCursors();
    void FreeCursors();
    // Waits as WaitForEvents says, and tells what it saw (see QuietPumps); for no time it only looks.
    WaitSaw WaitAndSee(int64_t microseconds);
    // What the round of polls starting now sees: what the wait before it saw to its end if that was
    // nothing, else a look now.
    WaitSaw SeenBeforePump();

    bool m_videoReady = false;
    std::string m_initError;
    // The X server's connection of the first window opened on the x11 driver; null elsewhere.
    _XDisplay* m_display = nullptr;
    EventTranslator m_translator;
    std::deque<Event> m_pending;
    // SDL's queue was pumped in this round of polls (a round ends when the queue runs dry).
    bool m_pumped = false;
    // Which rounds may leave the pump out (X11 only), what the last wait saw to its end (a round right
    // after a quiet one need not look again), and the signals counted when SDL last pumped.
    QuietPumps m_quietPumps;
    WaitSaw m_waitSaw = WaitSaw::Input;
    unsigned m_signalsAtPump = 0;
    std::array<SDL_Cursor*, static_cast<int>(SystemCursor::SizeAll) + 1> m_cursors{};
};

}  // namespace platform::sdl
