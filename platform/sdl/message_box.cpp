#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

#include <vector>

namespace platform::sdl {

// Needs no video set-up: SDL opens its own connection to the display, and fails without one.
std::optional<int> SdlWindowSystem::ShowMessageBox(const MessageBoxRequest& request)
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const MessageBoxButton& button : request.buttons) {
        const Uint32 flags = buttons.empty() ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        buttons.push_back({flags, button.id, button.text.c_str()});
    }
    const Uint32 kind = request.kind == MessageBoxKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    const SDL_MessageBoxData data{kind | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT, nullptr, request.title.c_str(),
        request.text.c_str(), static_cast<int>(buttons.size()), buttons.data(), nullptr};
    int pressed = MessageBoxClosed;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        return std::nullopt;
    }
    return pressed;
}

}  // namespace platform::sdl
