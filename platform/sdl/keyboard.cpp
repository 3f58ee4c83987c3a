// The keyboard and pointer as SDL reports them now: key states through the one scancode table, the
// left and right Shift from the modifier state, the pointer on the desktop, and synthesised keys
// (a letter also typed, as a real key stroke types it).

#include "platform/keys.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

namespace platform::sdl {

namespace {

// A synthesised letter types as a real one does: upper case when Caps Lock xor Shift.
void TypeLetter(char upper, Uint16 modifiers, Uint32 windowId)
{
    const bool caps = (modifiers & KMOD_CAPS) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    text.text.windowID = windowId;
    text.text.text[0] = caps != shift ? upper : static_cast<char>(upper - 'A' + 'a');
    SDL_PushEvent(&text);
}

}  // namespace

bool SdlWindowSystem::KeyHeld(int key)
{
    const SDL_Keymod modifiers = SDL_GetModState();
    // Key events name Shift only generically; the modifier state knows the side.
    if (key == VK_LSHIFT) {
        return (modifiers & KMOD_LSHIFT) != 0;
    }
    if (key == VK_RSHIFT) {
        return (modifiers & KMOD_RSHIFT) != 0;
    }
    int count = 0;
    const Uint8* states = SDL_GetKeyboardState(&count);
    const bool numLock = (modifiers & KMOD_NUM) != 0;
    for (int scancode = 0; scancode < count; ++scancode) {
        if (states[scancode] == 0) {
            continue;
        }
        const int code = VirtualKeyFromScancode(static_cast<SDL_Scancode>(scancode), numLock);
        if (code != 0 && (code == key || GenericVirtualKey(code) == key)) {
            return true;
        }
    }
    return false;
}

bool SdlWindowSystem::NumLockOn() { return (SDL_GetModState() & KMOD_NUM) != 0; }

void SdlWindowSystem::SendKey(int key, bool down)
{
    const SDL_Scancode scancode = ScancodeFromVirtualKey(key);
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        return;
    }
    if (down && key == VK_NUMLOCK) {
        SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() ^ KMOD_NUM));
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = static_cast<Uint16>(SDL_GetModState());
    if (SDL_Window* focus = SDL_GetKeyboardFocus()) {
        event.key.windowID = SDL_GetWindowID(focus);
    }
    SDL_PushEvent(&event);
    if (down && key >= 'A' && key <= 'Z') {
        TypeLetter(static_cast<char>(key), event.key.keysym.mod, event.key.windowID);
    }
}

Point SdlWindowSystem::CursorScreenPosition()
{
    Point position;
    SDL_GetGlobalMouseState(&position.x, &position.y);
    return position;
}

}  // namespace platform::sdl
