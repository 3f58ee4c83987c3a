#include "platform/sdl/sdl_window_system.h"

#include "platform/quit_requests.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

namespace platform::sdl {

namespace {

Uint32 WindowFlagsOf(const WindowDescription& description)
{
    // Created hidden; the caller shows the window once it is ready to draw.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (description.graphics == WindowGraphics::OpenGl) {
        flags |= SDL_WINDOW_OPENGL;
    }
    if (description.frame == WindowFrame::Sizeable) {
        flags |= SDL_WINDOW_RESIZABLE;
    } else if (description.frame == WindowFrame::Borderless) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if (description.fullscreen) {
        // The desktop's own mode: no mode switch, so a crash never leaves the screen at another resolution.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    return flags;
}

std::optional<Size> ClientSizeOf(Uint32 windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) {
        return std::nullopt;
    }
    Size size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

// A window whose picture was lost is drawn at its next present even when the frame repeats the last one.
void NoteLostPicture(const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT)
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        if (SdlWindow* window = SdlWindow::FromId(event.window.windowID))
            window->LosePicture();
        return;
    default:
        return;
    }
}

}  // namespace

SdlWindowSystem::SdlWindowSystem()
    : m_translator([](bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }, ClientSizeOf)
{
    // The close box and termination signals each give one close request; the pump captures the mouse itself.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        m_videoReady = true;
        EndOnDisplayLoss();
        CountQuitSignals();
        LoadCursors();
    } else {
        m_initError = SDL_GetError();
    }
}

SdlWindowSystem::~SdlWindowSystem()
{
    if (m_videoReady) {
        FreeCursors();
        StopCountingQuitSignals();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

OpenWindowResult SdlWindowSystem::OpenWindow(const WindowDescription& description)
{
    if (!m_videoReady) {
        return {nullptr, m_initError};
    }
    if (description.clientSize.width <= 0 || description.clientSize.height <= 0) {
        return {nullptr, "Window size must be positive"};
    }
    const Point position = description.clientPosition.value_or(Point{
        static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(0)), static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(0))});
    if (description.graphics == WindowGraphics::OpenGl) {
        // The surface's format is chosen with the window: no depth buffer on the window's own surface.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Mesa's software renderer draws on the thread that asks: a 2-D editor's frames are small, and
        // handing each to rasteriser threads and waiting for them (at every present and every pixel
        // read) costs more than drawing it here. A value the user set stays. Read when the driver
        // loads, with the first window.
        setenv("LP_NUM_THREADS", "0", 0);
    }
    SDL_Window* window = SDL_CreateWindow(description.caption.c_str(), position.x, position.y,
        description.clientSize.width, description.clientSize.height, WindowFlagsOf(description));
    if (window == nullptr) {
        return {nullptr, SDL_GetError()};
    }
    if (m_display == nullptr) {
        m_display = X11DisplayOf(window);
    }
    return {std::make_unique<SdlWindow>(window), {}};
}

WaitSaw SdlWindowSystem::SeenBeforePump()
{
    return std::exchange(m_waitSaw, WaitSaw::Input) == WaitSaw::Nothing ? WaitSaw::Nothing : WaitAndSee(0);
}

bool SdlWindowSystem::PollEvent(Event& event)
{
    if (!m_videoReady) {
        return false;
    }
    // One pump, then what it queued, as SDL_PollEvent does, without the marker event it pushes and
    // takes back at every round to tell where the round ends. On X11 a round that sees nothing
    // waiting takes what SDL holds without the pump.
    while (m_pending.empty()) {
        if (!m_pumped) {
            if (m_display == nullptr || m_quietPumps.MustPump(SeenBeforePump(), SDL_GetTicks64())) {
                m_signalsAtPump = QuitRequestsSoFar();
                SDL_PumpEvents();
            }
            m_pumped = true;
        }
        SDL_Event raw;
        if (SDL_PeepEvents(&raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
            m_pumped = false;
            return false;
        }
        NoteLostPicture(raw);
        m_translator.Translate(raw, m_pending);
    }
    event = m_pending.front();
    m_pending.pop_front();
    return true;
}

}  // namespace platform::sdl
