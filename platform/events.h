#pragma once
// The neutral event stream that a window system's pump delivers to the runtime, one event per call.

#include "platform/geometry.h"

#include <cstdint>

namespace platform {

enum class EventKind {
    KeyDown,     // key, sidedKey, modifiers, repeat
    KeyUp,       // key, sidedKey, modifiers
    Character,   // character: a typed code point; Backspace 8, Tab 9, Enter 13, Escape 27
    MouseDown,   // button, position
    MouseUp,     // button, position
    MouseMove,   // position
    MouseWheel,  // wheel (+1 up, -1 down), position
    TouchDown,   // pointer, position
    TouchMove,   // pointer, position
    TouchUp,     // pointer, position
    FocusGained,
    FocusLost,
    Resized,  // size: the new client size
    Minimised,
    Maximised,
    Restored,
    CloseRequested,             // the close box, Alt+F4 or a termination request
    FullscreenToggleRequested,  // Alt+Enter; whether to honour it is the caller's choice
    DevicesChanged,             // an input device came or went
    AudioOutputRemoved,         // an audio output device went away (unplugged, sound server gone)
};

// Mouse buttons as the input code numbers them.
namespace MouseButton {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 3;
inline constexpr int X1 = 4;
inline constexpr int X2 = 5;
}  // namespace MouseButton

struct Event {
    EventKind kind = EventKind::CloseRequested;
    int key = 0;             // virtual-key code, generic for Shift/Ctrl/Alt (keys.h)
    int sidedKey = 0;        // VK_LSHIFT .. VK_RMENU for Shift/Ctrl/Alt, else 0
    unsigned modifiers = 0;  // KeyModifier bits held at the time of the key event
    bool repeat = false;
    char32_t character = 0;
    int button = 0;  // MouseButton
    int wheel = 0;
    std::int64_t pointer = 0;  // identifies one touch from down to up
    Point position;            // client coordinates
    Size size;
};

}  // namespace platform
