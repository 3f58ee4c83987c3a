#pragma once
// A window system: the backend that opens the window, pumps its events and offers the desktop's
// services (monitors, pointer shape, clipboard text, message boxes). Main thread only.

#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/gpu/device.h"
#include "platform/window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct OpenWindowResult {
    std::unique_ptr<Window> window;  // null on failure
    std::string error;
};

struct CreateDeviceResult {
    std::unique_ptr<gpu::Device> device;  // null on failure; it must not outlive its window
    std::string error;
};

enum class MessageBoxKind { Information, Error };

struct MessageBoxButton {
    int id = 0;
    std::string text;
    friend bool operator==(const MessageBoxButton&, const MessageBoxButton&) = default;
};

// Buttons are laid out left to right; the first one answers the Enter key.
struct MessageBoxRequest {
    MessageBoxKind kind = MessageBoxKind::Information;
    std::string title;
    std::string text;  // UTF-8, lines end with '\n'
    std::vector<MessageBoxButton> buttons;
};

// The answer of a box closed without pressing a button.
inline constexpr int MessageBoxClosed = -1;

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    virtual OpenWindowResult OpenWindow(const WindowDescription& description) = 0;

    // A graphics device that draws into the window (opened with WindowGraphics::OpenGl for a real one),
    // on the driver asked for.
    virtual CreateDeviceResult CreateDevice(Window& window, gpu::Driver driver) = 0;

    // Takes the next event of the stream; false when none is waiting.
    virtual bool PollEvent(Event& event) = 0;
    // Blocks until the desktop has something for PollEvent or that many microseconds have passed,
    // whichever comes first (a system that cannot tell waits the whole time). A waiting program
    // then wakes once when nothing comes, and at once when input does.
    virtual void WaitForEvents(int64_t microseconds) = 0;

    // The primary monitor comes first.
    virtual std::vector<Monitor> Monitors() = 0;

    // The pointer shape over the program's windows.
    virtual void SetCursor(SystemCursor cursor) = 0;

    // ---- The keyboard and pointer as they are now, apart from the event stream ----
    // Whether the key of that virtual-key code is held: Shift, Ctrl and Alt answer by their generic and
    // their left or right code.
    virtual bool KeyHeld(int key) = 0;
    virtual bool NumLockOn() = 0;
    // Feeds a key press or release into the event stream as if it were typed; Num Lock also switches
    // the lock state (the keyboard's light is not the program's to change).
    virtual void SendKey(int key, bool down) = 0;
    // The pointer in desktop pixels.
    virtual Point CursorScreenPosition() = 0;

    virtual std::string ClipboardText() = 0;
    virtual bool SetClipboardText(const std::string& utf8) = 0;

    // Shows a modal box and answers the id of the pressed button (MessageBoxClosed when it was closed
    // otherwise), or nothing when no box can be shown (no display).
    virtual std::optional<int> ShowMessageBox(const MessageBoxRequest& request) = 0;
};

}  // namespace platform
