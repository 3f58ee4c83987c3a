// Waiting for the desktop's input: on X11 the display's connection is watched, so a waiting program
// sleeps until input comes or its time is up, and a frame with nothing to take wakes once.

// First: Xlib's macros (None, ...) would change the words of the platform's own headers.
#include "platform/sdl/sdl_window_system.h"

#include "platform/quit_requests.h"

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

namespace {

// What Xlib holds now; its queue is read under the display's lock, as Xlib's own calls do.
WaitSaw WhatXlibHolds(Display* display)
{
    WaitSaw saw = WaitSaw::Nothing;
    LockDisplay(display);
    for (const _XQEvent* queued = display->head; queued != nullptr && saw != WaitSaw::Input; queued = queued->next)
        saw = queued->event.type == PropertyNotify ? WaitSaw::PropertyChanges : WaitSaw::Input;
    UnlockDisplay(display);
    return saw;
}

}  // namespace

void SdlWindowSystem::WaitForEvents(int64_t microseconds)
{
    if (microseconds > 0)
        m_waitSaw = WaitAndSee(microseconds);
}

WaitSaw SdlWindowSystem::WaitAndSee(int64_t microseconds)
{
    if (!m_pending.empty() || (m_videoReady && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)))
        return WaitSaw::Input;
    if (m_display == nullptr) {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        return WaitSaw::Input;
    }
    // Events that Xlib has read already (while drawing, say) no longer show on the connection.
    if (XEventsQueued(m_display, QueuedAlready) > 0)
        return WhatXlibHolds(m_display);
    // What the program asked of the server goes out before the wait, so its answers can wake it. A
    // flush also reads the connection, which the wait watches anyway: with nothing to send it is left
    // out; after one, what it read is looked at again.
    if (m_display->bufptr != m_display->buffer) {
        XFlush(m_display);
        if (XEventsQueued(m_display, QueuedAlready) > 0)
            return WhatXlibHolds(m_display);
    }
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    const timespec timeout{
        static_cast<time_t>(microseconds / 1'000'000), static_cast<long>(microseconds % 1'000'000) * 1000};
    // A signal ends the wait early, as input does; the caller waits again for what is left. No time
    // at all only looks.
    const int ready = ppoll(&connection, 1, &timeout, nullptr);
    if (ready == 0 && QuitRequestsSoFar() == m_signalsAtPump)
        return WaitSaw::Nothing;
    if (ready <= 0)
        return WaitSaw::Input;
    // What came is read now, to be told apart; a part of an event still on its way reads as input.
    return XEventsQueued(m_display, QueuedAfterReading) > 0 ? WhatXlibHolds(m_display) : WaitSaw::Input;
}

}  // namespace platform::sdl
