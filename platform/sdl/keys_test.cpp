/*
 * Checks the scancode translation against key codes mostly written out as numbers, so that a wrong
 * constant in the tables would show as well as a wrong row. Further tests cover scancodes that
 * have no key code or lie outside the lookup arrays, and the folding of left and right modifiers
 * that the reverse search relies on.
 */
#include "platform/sdl/keys.h"

#include "platform/keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

struct KeyCase {
    SDL_Scancode scancode;
    // Changes the result only for the keypad digits and point; for other keys either value gives
    // the same code.
    bool numLock;
    int expected;
};

// The rows take the ends of the longer runs, where a wrong start or count would show: A and Z, 1
// and 9, F1 and F12, F13 and F24. F24 is offset 11 in the run that starts at VK_F1 + 12, so 0x70 +
// 12 + 11 = 0x87. Keypad divide appears with both lock states because Num Lock must not change it.
TEST(VirtualKeyFromScancode, MapsEveryKeyFamily)
{
    const KeyCase cases[] = {
        {SDL_SCANCODE_A, true, 'A'},
        {SDL_SCANCODE_M, true, 'M'},
        {SDL_SCANCODE_Z, true, 'Z'},
        {SDL_SCANCODE_1, true, '1'},
        {SDL_SCANCODE_9, true, '9'},
        {SDL_SCANCODE_0, true, '0'},
        {SDL_SCANCODE_F1, true, 0x70},
        {SDL_SCANCODE_F12, true, 0x7B},
        {SDL_SCANCODE_F13, true, 0x7C},
        {SDL_SCANCODE_F24, true, 0x87},
        {SDL_SCANCODE_LEFT, true, 0x25},
        {SDL_SCANCODE_UP, true, 0x26},
        {SDL_SCANCODE_RIGHT, true, 0x27},
        {SDL_SCANCODE_DOWN, true, 0x28},
        {SDL_SCANCODE_PAGEUP, true, 0x21},
        {SDL_SCANCODE_PAGEDOWN, true, 0x22},
        {SDL_SCANCODE_END, true, 0x23},
        {SDL_SCANCODE_HOME, true, 0x24},
        {SDL_SCANCODE_INSERT, true, 0x2D},
        {SDL_SCANCODE_DELETE, true, 0x2E},
        {SDL_SCANCODE_ESCAPE, true, 0x1B},
        {SDL_SCANCODE_RETURN, true, 0x0D},
        {SDL_SCANCODE_KP_ENTER, false, 0x0D},
        {SDL_SCANCODE_TAB, true, 0x09},
        {SDL_SCANCODE_SPACE, true, 0x20},
        {SDL_SCANCODE_BACKSPACE, true, 0x08},
        {SDL_SCANCODE_LSHIFT, true, 0xA0},
        {SDL_SCANCODE_RSHIFT, true, 0xA1},
        {SDL_SCANCODE_LCTRL, true, 0xA2},
        {SDL_SCANCODE_RCTRL, true, 0xA3},
        {SDL_SCANCODE_LALT, true, 0xA4},
        {SDL_SCANCODE_RALT, true, 0xA5},
        {SDL_SCANCODE_KP_0, true, 0x60},
        {SDL_SCANCODE_KP_1, true, 0x61},
        {SDL_SCANCODE_KP_5, true, 0x65},
        {SDL_SCANCODE_KP_9, true, 0x69},
        {SDL_SCANCODE_KP_MULTIPLY, true, 0x6A},
        {SDL_SCANCODE_KP_PLUS, true, 0x6B},
        {SDL_SCANCODE_KP_MINUS, true, 0x6D},
        {SDL_SCANCODE_KP_PERIOD, true, 0x6E},
        {SDL_SCANCODE_KP_DIVIDE, true, 0x6F},
        {SDL_SCANCODE_KP_DIVIDE, false, 0x6F},
        // Without Num Lock the keypad gives the navigation keys printed on it.
        {SDL_SCANCODE_KP_0, false, 0x2D},
        {SDL_SCANCODE_KP_1, false, 0x23},
        {SDL_SCANCODE_KP_2, false, 0x28},
        {SDL_SCANCODE_KP_3, false, 0x22},
        {SDL_SCANCODE_KP_4, false, 0x25},
        {SDL_SCANCODE_KP_5, false, 0x0C},
        {SDL_SCANCODE_KP_6, false, 0x27},
        {SDL_SCANCODE_KP_7, false, 0x24},
        {SDL_SCANCODE_KP_8, false, 0x26},
        {SDL_SCANCODE_KP_9, false, 0x21},
        {SDL_SCANCODE_KP_PERIOD, false, 0x2E},
        {SDL_SCANCODE_SEMICOLON, true, 0xBA},
        {SDL_SCANCODE_EQUALS, true, 0xBB},
        {SDL_SCANCODE_COMMA, true, 0xBC},
        {SDL_SCANCODE_MINUS, true, 0xBD},
        {SDL_SCANCODE_PERIOD, true, 0xBE},
        {SDL_SCANCODE_SLASH, true, 0xBF},
        {SDL_SCANCODE_GRAVE, true, 0xC0},
        {SDL_SCANCODE_LEFTBRACKET, true, 0xDB},
        {SDL_SCANCODE_BACKSLASH, true, 0xDC},
        {SDL_SCANCODE_RIGHTBRACKET, true, 0xDD},
        {SDL_SCANCODE_APOSTROPHE, true, 0xDE},
        {SDL_SCANCODE_NONUSBACKSLASH, true, 0xE2},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row, each
    // with its key's name and lock state.
    for (const KeyCase& test : cases) {
        EXPECT_EQ(VirtualKeyFromScancode(test.scancode, test.numLock), test.expected)
            << SDL_GetScancodeName(test.scancode) << (test.numLock ? " with" : " without") << " Num Lock";
    }
}

TEST(VirtualKeyFromScancode, KeysWithoutACodeAndOutOfRangeScancodesGiveZero)
{
    // These first two scancodes are within range but have no row in the tables, so their entries
    // keep the initial 0.
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_UNKNOWN, true), 0);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_MUTE, true), 0);
    // The last two lie just outside the arrays, one at each end. The range check must come before
    // either lookup, as the call without Num Lock would otherwise index the navigation array
    // first.
    EXPECT_EQ(VirtualKeyFromScancode(-1, true), 0);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_NUM_SCANCODES, false), 0);
}

// Callers compare both a key's own code and its folded one, so a request for VK_SHIFT matches
// either side while VK_LSHIFT matches the left alone.
TEST(GenericVirtualKey, FoldsLeftAndRightModifiersOnly)
{
    EXPECT_EQ(GenericVirtualKey(VK_LSHIFT), VK_SHIFT);
    EXPECT_EQ(GenericVirtualKey(VK_RSHIFT), VK_SHIFT);
    EXPECT_EQ(GenericVirtualKey(VK_LCONTROL), VK_CONTROL);
    EXPECT_EQ(GenericVirtualKey(VK_RCONTROL), VK_CONTROL);
    EXPECT_EQ(GenericVirtualKey(VK_LMENU), VK_MENU);
    EXPECT_EQ(GenericVirtualKey(VK_RMENU), VK_MENU);
    // The Windows keys have no generic code, so a left one must come back unchanged, as an
    // ordinary letter does.
    EXPECT_EQ(GenericVirtualKey(VK_LWIN), VK_LWIN);
    EXPECT_EQ(GenericVirtualKey('A'), 'A');
}

}  // namespace
}  // namespace platform::sdl
