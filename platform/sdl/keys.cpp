/*
 * Translates between SDL scancodes and virtual-key codes. Two tables of runs are expanded at
 * compile time into byte arrays indexed by scancode: the main one, and a smaller one that
 * overrides it for the keypad while Num Lock is off. VirtualKeyFromScancode reads the arrays
 * directly and ScancodeFromVirtualKey searches through it, so both directions follow the same
 * tables. A 0 means no key throughout.
 */
#include "platform/sdl/keys.h"

#include "platform/keys.h"

#include <array>
#include <cstdint>

namespace platform::sdl {

namespace {

// A run of consecutive scancodes that map to consecutive key codes.
struct KeyRun {
    SDL_Scancode scancode;
    int key;
    int count = 1;
};

// A run may only span codes that are consecutive on both sides. SDL puts 0 after 9 while the key
// codes put it before 1, so 0 has its own row, and F13 does not follow F12 in SDL's numbering. Two
// scancodes may share a key code, as Return and keypad Enter do.
constexpr KeyRun keyRuns[] = {
    {SDL_SCANCODE_A, 'A', 26},
    {SDL_SCANCODE_1, '1', 9},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_F1, VK_F1, 12},
    {SDL_SCANCODE_F13, VK_F1 + 12, 12},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, 9},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},
    {SDL_SCANCODE_KP_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_LALT, VK_LMENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_RGUI, VK_RWIN},
};

// The keypad keys whose meaning Num Lock switches, and their meaning without it.
constexpr KeyRun keypadNavigation[] = {
    {SDL_SCANCODE_KP_0, VK_INSERT},
    {SDL_SCANCODE_KP_1, VK_END},
    {SDL_SCANCODE_KP_2, VK_DOWN},
    {SDL_SCANCODE_KP_3, VK_NEXT},
    {SDL_SCANCODE_KP_4, VK_LEFT},
    {SDL_SCANCODE_KP_5, VK_CLEAR},
    {SDL_SCANCODE_KP_6, VK_RIGHT},
    {SDL_SCANCODE_KP_7, VK_HOME},
    {SDL_SCANCODE_KP_8, VK_UP},
    {SDL_SCANCODE_KP_9, VK_PRIOR},
    {SDL_SCANCODE_KP_PERIOD, VK_DELETE},
};

using KeyLookup = std::array<std::uint8_t, SDL_NUM_SCANCODES>;

// Expands runs into a lookup by scancode; a scancode listed twice stops the build.
template <std::size_t count>
constexpr KeyLookup BuildLookup(const KeyRun (&runs)[count])
{
    KeyLookup lookup{};
    for (const KeyRun& run : runs) {
        for (int offset = 0; offset < run.count; ++offset) {
            std::uint8_t& entry = lookup[run.scancode + offset];
            if (entry != 0) {
                throw "scancode mapped twice";
            }
            // With the run for A, offset 2 stores 'C' at SDL_SCANCODE_C. Key codes must lie in 1
            // to 255: the entry is one byte, and 0 reads as unmapped.
            entry = static_cast<std::uint8_t>(run.key + offset);
        }
    }
    return lookup;
}

// Being constexpr, both lookups must be computed by the compiler, which is what turns the throw in
// BuildLookup into a build error.
constexpr KeyLookup keyLookup = BuildLookup(keyRuns);
constexpr KeyLookup keypadNavigationLookup = BuildLookup(keypadNavigation);

}  // namespace

int VirtualKeyFromScancode(int scancode, bool numLock)
{
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    // Keypad 1 gives VK_END here and VK_NUMPAD0 + 1 with Num Lock on; keypad divide has no
    // navigation entry and falls through to the main table.
    if (!numLock && keypadNavigationLookup[scancode] != 0) {
        return keypadNavigationLookup[scancode];
    }
    return keyLookup[scancode];
}

SDL_Scancode ScancodeFromVirtualKey(int key)
{
    // Num Lock on is tried first, so VK_CLEAR gives the keypad's Clear key; the other order would
    // find keypad 5, which has the lower scancode.
    for (int lock = 1; lock >= 0; --lock) {
        // The lowest scancode wins: VK_RETURN gives the main Return key rather than keypad Enter,
        // and VK_SHIFT the left Shift.
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
            const int code = VirtualKeyFromScancode(static_cast<SDL_Scancode>(scancode), lock != 0);
            // Without the test for 0, a key of 0 would match the first unmapped scancode.
            if (code != 0 && (code == key || GenericVirtualKey(code) == key)) {
                return static_cast<SDL_Scancode>(scancode);
            }
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace platform::sdl
