/*
 * Wraps one SDL window as the platform's Window, handing each call on to SDL and reading state
 * back from SDL instead of keeping a copy. The wrapper owns the SDL window from construction to
 * destruction and leaves its own address in the window's data. That address lets the event pump
 * get from the window id in an SDL event to the wrapper, where it notes a lost picture.
 */
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

#include <algorithm>

namespace platform::sdl {

namespace {

// SDL cannot take a limit back off; a size no screen reaches stands for none.
constexpr int NoMaximum = 1 << 16;

// The SDL window's data that leads back to its SdlWindow.
constexpr const char* OwnerData = "platform.sdl.window";

}  // namespace

// The stored pointer stays good because the class cannot be copied, so the wrapper keeps its
// address for life.
SdlWindow::SdlWindow(SDL_Window* window) : m_window(window) { SDL_SetWindowData(m_window, OwnerData, this); }

SdlWindow::~SdlWindow() { SDL_DestroyWindow(m_window); }

// Null comes back both for an id SDL does not know and for an SDL window that carries no wrapper
// under OwnerData.
SdlWindow* SdlWindow::FromId(Uint32 windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window == nullptr ? nullptr : static_cast<SdlWindow*>(SDL_GetWindowData(window, OwnerData));
}

std::string SdlWindow::Caption() const { return SDL_GetWindowTitle(m_window); }

void SdlWindow::SetCaption(std::string_view utf8)
{
    // The editor sets its caption at every frame: the same one again sends nothing to the window system.
    if (utf8 == SDL_GetWindowTitle(m_window))
        return;
    // A string_view need not end in a zero, which SDL's C string does, hence the copy.
    SDL_SetWindowTitle(m_window, std::string(utf8).c_str());
}

void SdlWindow::Show() { SDL_ShowWindow(m_window); }

void SdlWindow::Hide() { SDL_HideWindow(m_window); }

bool SdlWindow::IsVisible() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0; }

Point SdlWindow::ClientPosition() const
{
    Point position;
    SDL_GetWindowPosition(m_window, &position.x, &position.y);
    return position;
}

void SdlWindow::SetClientPosition(Point position) { SDL_SetWindowPosition(m_window, position.x, position.y); }

Size SdlWindow::ClientSize() const
{
    Size size;
    SDL_GetWindowSize(m_window, &size.width, &size.height);
    return size;
}

void SdlWindow::SetClientSize(Size size)
{
    // A size with either side at zero or below is dropped whole: {400, 0} leaves the width as it
    // was too.
    if (size.width > 0 && size.height > 0) {
        SDL_SetWindowSize(m_window, size.width, size.height);
    }
}

void SdlWindow::SetClientSizeLimits(Size minimum, Size maximum)
{
    // A minimum is at least 1, a maximum of zero or less means none, and a maximum below the
    // minimum is raised to it. Minimum {0, 200} with maximum {300, 100} gives {1, 200} and {300,
    // 200}.
    const Size lower{std::max(minimum.width, 1), std::max(minimum.height, 1)};
    const Size upper{maximum.width > 0 ? std::max(maximum.width, lower.width) : NoMaximum,
        maximum.height > 0 ? std::max(maximum.height, lower.height) : NoMaximum};
    // SDL refuses a minimum above the maximum in force, so open the maximum first.
    SDL_SetWindowMaximumSize(m_window, NoMaximum, NoMaximum);
    SDL_SetWindowMinimumSize(m_window, lower.width, lower.height);
    SDL_SetWindowMaximumSize(m_window, upper.width, upper.height);
}

Borders SdlWindow::FrameBorders() const
{
    Borders borders;
    // SDL's order is top, left, bottom, right. Where it cannot tell the frame's size, the caller
    // gets default borders.
    if (SDL_GetWindowBordersSize(m_window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) {
        return {};
    }
    return borders;
}

WindowState SdlWindow::State() const
{
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    // Minimised is tested first, so a window with both flags set counts as minimised.
    if (flags & SDL_WINDOW_MINIMIZED) {
        return WindowState::Minimised;
    }
    if (flags & SDL_WINDOW_MAXIMIZED) {
        return WindowState::Maximised;
    }
    return WindowState::Normal;
}

void SdlWindow::Minimise() { SDL_MinimizeWindow(m_window); }

void SdlWindow::Maximise() { SDL_MaximizeWindow(m_window); }

void SdlWindow::Restore() { SDL_RestoreWindow(m_window); }

// SDL's desktop fullscreen flag contains this bit, so the test also holds for the mode
// SetFullscreen sets.
bool SdlWindow::IsFullscreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::SetFullscreen(bool fullscreen)
{
    SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::HasFocus() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

void SdlWindow::Focus() { SDL_RaiseWindow(m_window); }

// SDL answers a negative number on failure; the first monitor stands in then.
int SdlWindow::MonitorIndex() const { return std::max(SDL_GetWindowDisplayIndex(m_window), 0); }

void SdlWindow::MoveMouse(Point position) { SDL_WarpMouseInWindow(m_window, position.x, position.y); }

}  // namespace platform::sdl
