#pragma once
// The null window system: no display, everything kept in memory. It serves headless runs that need no
// pixels and doubles as the test backend: tests queue the events the pump delivers, set the monitor
// list, script the answers of message boxes and read back what the code under test did.

#include "platform/null/null_device.h"
#include "platform/window_system.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class NullWindow : public Window {
public:
    NullWindow(const WindowDescription& description, const std::vector<Monitor>& monitors);

    std::string Caption() const override { return m_caption; }
    void SetCaption(std::string_view utf8) override { m_caption = utf8; }
    void Show() override { m_visible = true; }
    void Hide() override { m_visible = false; }
    bool IsVisible() const override { return m_visible; }
    Point ClientPosition() const override { return m_position; }
    void SetClientPosition(Point position) override { m_position = position; }
    Size ClientSize() const override { return m_size; }
    void SetClientSize(Size size) override;
    void SetClientSizeLimits(Size minimum, Size maximum) override;
    Borders FrameBorders() const override { return {}; }
    WindowState State() const override { return m_state; }
    void Minimise() override { m_state = WindowState::Minimised; }
    void Maximise() override { m_state = WindowState::Maximised; }
    void Restore() override { m_state = WindowState::Normal; }
    bool IsFullscreen() const override { return m_fullscreen; }
    void SetFullscreen(bool fullscreen) override { m_fullscreen = fullscreen; }
    bool HasFocus() const override { return m_focused; }
    void Focus() override { m_focused = true; }
    int MonitorIndex() const override;
    void MoveMouse(Point position) override { m_mouse = position; }

    WindowFrame Frame() const { return m_frame; }
    Point MousePosition() const { return m_mouse; }

private:
    const std::vector<Monitor>& m_monitors;
    std::string m_caption;
    WindowFrame m_frame;
    Point m_position;
    Size m_size;
    Size m_minimum;
    Size m_maximum;
    Point m_mouse;
    WindowState m_state = WindowState::Normal;
    bool m_visible = false;
    bool m_fullscreen;
    bool m_focused = false;
};

class NullWindowSystem : public WindowSystem {
public:
    NullWindowSystem();

    OpenWindowResult OpenWindow(const WindowDescription& description) override;
    // A null device of the window's client size.
    CreateDeviceResult CreateDevice(Window& window, gpu::Driver driver) override;
    bool PollEvent(Event& event) override;
    // Ends at once while an event is queued; else sleeps the whole time, as nothing else can queue one.
    void WaitForEvents(int64_t microseconds) override;
    std::vector<Monitor> Monitors() override { return m_monitors; }
    void SetCursor(SystemCursor cursor) override { m_cursor = cursor; }
    bool KeyHeld(int key) override;
    bool NumLockOn() override { return m_numLock; }
    // Queues the key's event; a Num Lock press switches the lock state.
    void SendKey(int key, bool down) override;
    Point CursorScreenPosition() override { return m_cursorScreen; }
    std::string ClipboardText() override { return m_clipboard; }
    bool SetClipboardText(const std::string& utf8) override;
    std::optional<int> ShowMessageBox(const MessageBoxRequest& request) override;

    // ---- Test controls ----
    void QueueEvent(const Event& event) { m_events.push_back(event); }
    // The keys held as KeyHeld reports them (by the codes given; a sided code also holds its generic one).
    void SetKeyHeld(int key, bool held);
    void SetNumLock(bool on) { m_numLock = on; }
    void SetCursorScreenPosition(Point position) { m_cursorScreen = position; }
    // The monitor list; windows opened afterwards see it too. One 1024 x 768 monitor at start.
    void SetMonitors(std::vector<Monitor> monitors) { m_monitors = std::move(monitors); }
    // Answers for the coming message boxes, in order; with no answer left a box cannot be shown, as
    // without a display.
    void QueueMessageBoxAnswer(int answer) { m_answers.push_back(answer); }
    const std::vector<MessageBoxRequest>& MessageBoxesShown() const { return m_boxesShown; }
    SystemCursor Cursor() const { return m_cursor; }
    int ClipboardWrites() const { return m_clipboardWrites; }
    // Device creation on that driver fails from now on.
    void RefuseDriver(gpu::Driver driver) { m_refusedDrivers.insert(driver); }
    // The device made last (still owned by its caller), or null.
    gpu::NullDevice* LastDevice() const { return m_lastDevice; }

private:
    std::vector<Monitor> m_monitors;
    std::deque<Event> m_events;
    std::deque<int> m_answers;
    std::vector<MessageBoxRequest> m_boxesShown;
    std::set<int> m_keysHeld;
    bool m_numLock = false;
    Point m_cursorScreen;
    std::string m_clipboard;
    int m_clipboardWrites = 0;
    SystemCursor m_cursor = SystemCursor::Arrow;
    std::set<gpu::Driver> m_refusedDrivers;
    gpu::NullDevice* m_lastDevice = nullptr;
};

}  // namespace platform
