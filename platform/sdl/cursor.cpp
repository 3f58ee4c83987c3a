#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

namespace platform::sdl {

namespace {

// The SDL shape for each cursor, indexed by SystemCursor; shapes SDL lacks fall back to the arrow.
constexpr SDL_SystemCursor sdlCursors[] = {
    SDL_SYSTEM_CURSOR_ARROW,      // None (not loaded)
    SDL_SYSTEM_CURSOR_ARROW,      // Arrow
    SDL_SYSTEM_CURSOR_CROSSHAIR,  // Cross
    SDL_SYSTEM_CURSOR_IBEAM,      // IBeam
    SDL_SYSTEM_CURSOR_SIZENESW,   // SizeNeSw
    SDL_SYSTEM_CURSOR_SIZENS,     // SizeNs
    SDL_SYSTEM_CURSOR_SIZENWSE,   // SizeNwSe
    SDL_SYSTEM_CURSOR_SIZEWE,     // SizeWe
    SDL_SYSTEM_CURSOR_ARROW,      // UpArrow
    SDL_SYSTEM_CURSOR_WAIT,       // Wait
    SDL_SYSTEM_CURSOR_HAND,       // Hand
    SDL_SYSTEM_CURSOR_NO,         // No
    SDL_SYSTEM_CURSOR_WAITARROW,  // AppStarting
    SDL_SYSTEM_CURSOR_ARROW,      // Help
    SDL_SYSTEM_CURSOR_SIZEALL,    // SizeAll
};
static_assert(std::size(sdlCursors) == static_cast<std::size_t>(SystemCursor::SizeAll) + 1);

}  // namespace

void SdlWindowSystem::LoadCursors()
{
    for (std::size_t index = 1; index < m_cursors.size(); ++index) {
        m_cursors[index] = SDL_CreateSystemCursor(sdlCursors[index]);
    }
}

void SdlWindowSystem::FreeCursors()
{
    for (SDL_Cursor*& cursor : m_cursors) {
        if (cursor != nullptr) {
            SDL_FreeCursor(cursor);
            cursor = nullptr;
        }
    }
}

void SdlWindowSystem::SetCursor(SystemCursor cursor)
{
    if (!m_videoReady) {
        return;
    }
    if (cursor == SystemCursor::None) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // A driver without cursor shapes (offscreen) keeps its default one.
    if (SDL_Cursor* shape = m_cursors[static_cast<std::size_t>(cursor)]) {
        SDL_SetCursor(shape);
    }
    SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace platform::sdl
