/*
 * Builds the monitor list by asking SDL anew on each call, so nothing here is kept between calls.
 */
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

namespace platform::sdl {

namespace {

// SDL gives a corner and a size, the result has two corners: x 1920 with w 1280 ends at 3200.
Rectangle RectangleOf(const SDL_Rect& rect) { return {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h}; }

}  // namespace

std::vector<Monitor> SdlWindowSystem::Monitors()
{
    std::vector<Monitor> monitors;
    if (!m_videoReady) {
        return monitors;
    }
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect bounds;
        // A display without readable bounds is left out, so a position in the result need not be
        // SDL's display index.
        if (SDL_GetDisplayBounds(index, &bounds) != 0) {
            continue;
        }
        SDL_Rect usable = bounds;
        if (SDL_GetDisplayUsableBounds(index, &usable) != 0) {
            usable = bounds;
        }
        // SDL lists the primary display first.
        Monitor monitor{RectangleOf(bounds), RectangleOf(usable), index == 0};
        float diagonal = 0.0f;
        float across = 0.0f;
        float down = 0.0f;
        // Without a usable answer the monitor keeps the DPI it was constructed with.
        if (SDL_GetDisplayDPI(index, &diagonal, &across, &down) == 0 && across > 0.0f && down > 0.0f) {
            monitor.dpiX = across;
            monitor.dpiY = down;
        }
        monitors.push_back(monitor);
    }
    return monitors;
}

}  // namespace platform::sdl
