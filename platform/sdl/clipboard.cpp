/*
 * Moves UTF-8 text between the program and SDL's clipboard; without a ready video system a read
 * gives an empty string and a write false.
 */
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

namespace platform::sdl {

std::string SdlWindowSystem::ClipboardText()
{
    if (!m_videoReady) {
        return {};
    }
    // The returned text belongs to the caller, hence the copy before SDL_free; std::string cannot
    // be built from null.
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    return result;
}

bool SdlWindowSystem::SetClipboardText(const std::string& utf8)
{
    return m_videoReady && SDL_SetClipboardText(utf8.c_str()) == 0;
}

}  // namespace platform::sdl
