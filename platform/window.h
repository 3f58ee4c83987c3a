#pragma once
// The program's top-level window. Positions and sizes are of the client area (the part the game draws
// in), in desktop pixels. A window is created hidden; Show makes it appear.

#include "platform/geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class WindowFrame {
    Fixed,       // caption, close and minimise boxes; the user cannot resize it
    Sizeable,    // as Fixed, resizable and maximisable
    Borderless,  // no caption or frame
};

enum class WindowGraphics {
    None,
    OpenGl,  // the window will carry an OpenGL context
};

enum class WindowState { Normal, Minimised, Maximised };

struct WindowDescription {
    std::string caption;
    Size clientSize;
    std::optional<Point> clientPosition;  // centred on the primary monitor when absent
    WindowFrame frame = WindowFrame::Fixed;
    bool fullscreen = false;
    WindowGraphics graphics = WindowGraphics::None;
};

// Thickness of the frame the window manager draws around the client area; zeros while unknown.
struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    friend bool operator==(const Borders&, const Borders&) = default;
};

class Window {
public:
    virtual ~Window() = default;

    virtual std::string Caption() const = 0;
    virtual void SetCaption(std::string_view utf8) = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;

    virtual Point ClientPosition() const = 0;
    virtual void SetClientPosition(Point position) = 0;
    virtual Size ClientSize() const = 0;
    virtual void SetClientSize(Size size) = 0;
    // A component of 0 or less means no limit in that direction.
    virtual void SetClientSizeLimits(Size minimum, Size maximum) = 0;
    virtual Borders FrameBorders() const = 0;

    virtual WindowState State() const = 0;
    virtual void Minimise() = 0;
    virtual void Maximise() = 0;
    virtual void Restore() = 0;

    virtual bool IsFullscreen() const = 0;
    // Full screen covers the window's monitor at the desktop's own resolution.
    virtual void SetFullscreen(bool fullscreen) = 0;

    virtual bool HasFocus() const = 0;
    virtual void Focus() = 0;

    // Index into WindowSystem::Monitors of the monitor that holds most of the window.
    virtual int MonitorIndex() const = 0;

    // Moves the mouse pointer to a client position.
    virtual void MoveMouse(Point position) = 0;
};

}  // namespace platform
