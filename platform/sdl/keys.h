#pragma once
// SDL scancodes (key positions) to virtual-key codes. Positions follow the US layout, as the
// virtual-key codes of letters and punctuation do.

#include <SDL_scancode.h>

namespace platform::sdl {

// The virtual-key code of a key, or 0 for a key without one. Shift, Ctrl and Alt give their left or
// right code. Without Num Lock the keypad digits and point act as the navigation keys printed on them.
// The scancode is taken as a plain number: a code outside SDL's range is no SDL_Scancode value, and
// gives 0.
int VirtualKeyFromScancode(int scancode, bool numLock);

// A key position that gives the virtual-key code (Shift, Ctrl and Alt by their generic code give the
// left key), or SDL_SCANCODE_UNKNOWN when none does.
SDL_Scancode ScancodeFromVirtualKey(int key);

}  // namespace platform::sdl
