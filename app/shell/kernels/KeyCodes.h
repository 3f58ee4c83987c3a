#pragma once
// The keyboard's key codes as the keyboard built-ins take them: Windows virtual-key codes. Letters
// and main-keyboard digits are their capital ASCII codes; the keypad's keys have codes of their own.
// ANY and NONE are the built-ins' "any key" and "no key".

namespace qor::key {

inline constexpr int NONE = 0;
inline constexpr int ANY = 1;
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int SHIFT = 16;
inline constexpr int CTRL = 17;
inline constexpr int ALT = 18;
inline constexpr int PAUSE = 19;
inline constexpr int CAPS_LOCK = 20;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int PAGE_UP = 33;
inline constexpr int PAGE_DOWN = 34;
inline constexpr int END = 35;
inline constexpr int HOME = 36;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int PRINT_SCREEN = 44;
inline constexpr int INSERT = 45;
inline constexpr int DELETE = 46;

// The main keyboard's digits, DIGIT_0 + n for digit n.
inline constexpr int DIGIT_0 = '0';
inline constexpr int DIGIT_1 = '1';
inline constexpr int DIGIT_3 = '3';
inline constexpr int DIGIT_4 = '4';
inline constexpr int DIGIT_5 = '5';

inline constexpr int A = 'A', B = 'B', C = 'C', D = 'D', E = 'E', F = 'F', G = 'G', H = 'H', I = 'I', J = 'J', K = 'K',
                     L = 'L', M = 'M', N = 'N', O = 'O', P = 'P', Q = 'Q', R = 'R', S = 'S', T = 'T', U = 'U', V = 'V',
                     W = 'W', X = 'X', Y = 'Y', Z = 'Z';

inline constexpr int NUMPAD_3 = 0x63;
inline constexpr int NUM_PLUS = 107;
inline constexpr int NUM_MINUS = 109;

// F1 + n - 1 for Fn.
inline constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120,
                     F10 = 121, F11 = 122, F12 = 123;

}  // namespace qor::key
