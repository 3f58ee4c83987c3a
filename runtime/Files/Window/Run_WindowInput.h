#pragma once
// The window-side input record: what the window procedure writes while the message stream is
// drained, and what the input code copies into its frame state once per frame. Main thread only.
//
// Keys are virtual-key codes 0..255 (platform/keys.h); the procedure never records 0 and 1. Pressed
// and released are edges accumulated since the input code last took them; down is a level. Mouse
// buttons are 1..5 (index button - 1 in the rows); device 0 is the system mouse, devices 1..9 the
// first touch pointers. The typed text holds at most 1024 code points and is always 0-terminated.

#include <array>
#include <cstdint>

constexpr int WINDOW_INPUT_KEY_COUNT = 256;
constexpr int WINDOW_INPUT_MOUSE_DEVICES = 10;
constexpr int WINDOW_INPUT_MOUSE_BUTTONS = 5;
constexpr int WINDOW_INPUT_STRING_CAPACITY = 1025;  // 1024 code points and the terminator
// Touch pointers held at once; the first ten slots double as pointer devices 0..9.
constexpr int WINDOW_INPUT_TOUCH_SLOTS = 128;

// Touch slot states; any negative state means the pointer touches.
constexpr int32_t TOUCH_STATE_FREE = 0;
constexpr int32_t TOUCH_STATE_DOWN = static_cast<int32_t>(0x80000003u);
constexpr int32_t TOUCH_STATE_MOVED = static_cast<int32_t>(0x80000002u);

struct TouchPointerSlot {
    int32_t state = TOUCH_STATE_FREE;
    int32_t x = 0;
    int32_t y = 0;
    int32_t reserved = 0;
    int64_t pointer = 0;
};

// Every key maps to itself.
constexpr std::array<int32_t, 256> WindowInput_IdentityKeyMap()
{
    std::array<int32_t, 256> map{};
    for (int key = 0; key < 256; ++key)
        map[key] = key;
    return map;
}

struct WindowInputState {
    // ---- Keyboard ----
    // Physical key -> the key recorded for it (keyboard_set_map); codes outside 0..255 record nothing.
    std::array<int32_t, WINDOW_INPUT_KEY_COUNT> keyMap = WindowInput_IdentityKeyMap();
    uint8_t keyDown[WINDOW_INPUT_KEY_COUNT] = {};
    uint8_t keyPressed[WINDOW_INPUT_KEY_COUNT] = {};
    uint8_t keyReleased[WINDOW_INPUT_KEY_COUNT] = {};
    int32_t currentKey = 0;   // the key most recently pressed and still held, else 0
    int32_t previousKey = 0;  // the current key before the latest key-down
    int32_t lastKey = 0;
    int32_t lastChar = 0;    // the last typed code point (Backspace 8, Enter 13)
    uint32_t modifiers = 0;  // platform KeyModifier bits held at the last key report
    int32_t typed[WINDOW_INPUT_STRING_CAPACITY] = {};
    int32_t typedLength = 0;

    // ---- Mouse (device 0) ----
    int32_t mouseButton = 0;
    int32_t mouseLastButton = 0;
    uint8_t mouseDown[WINDOW_INPUT_MOUSE_BUTTONS] = {};
    uint8_t mousePressed[WINDOW_INPUT_MOUSE_BUTTONS] = {};
    uint8_t mouseReleased[WINDOW_INPUT_MOUSE_BUTTONS] = {};
    // A release that came before any frame saw its press: handed over one frame late, so that a
    // quick click (a touchpad tap) still shows a frame with the button down and pressed.
    uint8_t mouseReleaseHeld[WINDOW_INPUT_MOUSE_BUTTONS] = {};
    uint8_t wheelUp = 0;
    uint8_t wheelDown = 0;

    // ---- Positions of devices 0..9, in window client pixels ----
    int32_t mouseX[WINDOW_INPUT_MOUSE_DEVICES] = {};
    int32_t mouseY[WINDOW_INPUT_MOUSE_DEVICES] = {};
    // Bit 0: the pointer of that device touches (device 0: unused).
    int32_t pointerFlags[WINDOW_INPUT_MOUSE_DEVICES] = {};

    // ---- Touch pointers ----
    TouchPointerSlot touches[WINDOW_INPUT_TOUCH_SLOTS];
};

// The process's one record.
WindowInputState& WindowInput_State();
// Back to the state of a new process.
void WindowInput_Reset();

// ---- What the window procedure records ----
// Both record the key that the key map gives for the physical key.
void WindowInput_RecordKeyDown(int key, bool repeat);
void WindowInput_RecordKeyUp(int key);
// Backspace removes the last typed character; other codes below 32 are not added to the text, but
// every code becomes the last character.
void WindowInput_RecordChar(int code);
// Buttons outside 1..5 are ignored. Button 1 also drives touch slot 0.
void WindowInput_RecordMouseDown(int button, int x, int y);
void WindowInput_RecordMouseUp(int button, int x, int y);
void WindowInput_RecordMouseMove(int x, int y);
// Both answer true: the wheel was taken.
bool WindowInput_RecordWheelUp();
bool WindowInput_RecordWheelDown();
// Touch pointers: false when no slot is free (down) or the pointer is unknown (move, up).
bool WindowInput_RecordTouchDown(int64_t pointer, int x, int y);
bool WindowInput_RecordTouchMove(int64_t pointer, int x, int y);
bool WindowInput_RecordTouchUp(int64_t pointer, int x, int y);
// Activation changes: keys held while switching applications must not stay down.
void WindowInput_ClearKeyboard();
void WindowInput_ClearMouse();

// ---- What the input code reads ----
int WindowInput_LastKey();
int WindowInput_LastChar();
int WindowInput_MouseX(int device);  // 0 outside 0..9
int WindowInput_MouseY(int device);
// The edges are handed over once: the input code calls this after copying the record. A release
// held over then becomes the next frame's.
void WindowInput_ClearEdges();
