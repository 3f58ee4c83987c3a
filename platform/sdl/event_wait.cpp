// Waiting for the desktop's input: on X11 the display's connection is watched, so a waiting program
// sleeps until input comes or its time is up, and a frame with nothing to take wakes once.

// First: Xlib's macros (None, ...) would change the words of the platform's own headers.
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <ctime>
#include <thread>

// Last: for the display's output buffer; its min and max macros would change the C++ library's words.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace platform::sdl {

_XDisplay* X11DisplayOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

void SdlWindowSystem::WaitForEvents(int64_t microseconds)
{
    const bool quiet = WaitSawNothing(microseconds);
    if (m_display != nullptr)
        m_quietPumps.WaitEnded(quiet);
}

bool SdlWindowSystem::WaitSawNothing(int64_t microseconds)
{
    if (microseconds <= 0 || !m_pending.empty())
        return false;
    if (m_videoReady && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return false;
    if (m_display == nullptr) {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        return false;
    }
    // Events that Xlib has read already (while drawing, say) no longer show on the connection.
    if (XEventsQueued(m_display, QueuedAlready) > 0)
        return false;
    // What the program asked of the server goes out before the wait, so its answers can wake it. A
    // flush also reads the connection, which the wait watches anyway: with nothing to send it is left
    // out; after one, what it read is looked at again.
    if (m_display->bufptr != m_display->buffer) {
        XFlush(m_display);
        if (XEventsQueued(m_display, QueuedAlready) > 0)
            return false;
    }
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    const timespec timeout{
        static_cast<time_t>(microseconds / 1'000'000), static_cast<long>(microseconds % 1'000'000) * 1000};
    // A signal ends the wait early, as input does; the caller waits again for what is left.
    return ppoll(&connection, 1, &timeout, nullptr) == 0 && QuitSignalsSoFar() == m_signalsAtPump;
}

}  // namespace platform::sdl
