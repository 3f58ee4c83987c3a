// First: Xlib's macros (None, ...) would change the words of the platform's own headers.
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <vector>

namespace platform::sdl {

namespace {

// SDL shows its boxes through zenity first, and a zenity that finds no display answers as a box closed
// without a choice: a caller that asks again until it gets one would start zenity for ever. So a box is
// shown only where a display answers: a Wayland one named in the environment, or an X server.
bool DisplayAnswers()
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland != nullptr && *wayland != '\0')
        return true;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return false;
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace

// Needs no video set-up: SDL opens its own connection to the display.
std::optional<int> SdlWindowSystem::ShowMessageBox(const MessageBoxRequest& request)
{
    if (!DisplayAnswers())
        return std::nullopt;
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
