#pragma once
// The keyboard and mouse state that scripts query: the frame state, rebuilt once a frame by IO_Update
// from the window-side record (Run_WindowInput.h). Pressed and released are one-frame edges, down is
// a level. Keys are virtual-key codes 0..255; queries take 0 for "no key" and 1 for "any key". Mouse
// buttons are 1..5 (0 "none", -1 "any"); device 0 is the system mouse, 1..9 touch pointers. All state
// sits in fixed arrays, touched on the main thread only; no query allocates.

#include <cstdint>

#include "Files/Window/Run_WindowInput.h"

constexpr int INPUT_KEY_COUNT = WINDOW_INPUT_KEY_COUNT;
constexpr int INPUT_DEVICES = WINDOW_INPUT_MOUSE_DEVICES;
constexpr int INPUT_BUTTONS = WINDOW_INPUT_MOUSE_BUTTONS;
constexpr int INPUT_STRING_CAPACITY = WINDOW_INPUT_STRING_CAPACITY;
constexpr int INPUT_STRING_LIMIT = INPUT_STRING_CAPACITY - 1;  // 1024 characters

struct InputMouseDevice {
    int32_t x = 0;  // window client pixels
    int32_t y = 0;
    int32_t button = 0;
    int32_t lastButton = 0;
    uint8_t down[INPUT_BUTTONS] = {};
    uint8_t pressed[INPUT_BUTTONS] = {};
    uint8_t released[INPUT_BUTTONS] = {};
    uint8_t wheelUp = 0;
    uint8_t wheelDown = 0;
};

struct InputFrameState {
    uint8_t keyDown[INPUT_KEY_COUNT] = {};
    uint8_t keyPressed[INPUT_KEY_COUNT] = {};
    uint8_t keyReleased[INPUT_KEY_COUNT] = {};
    int32_t currentKey = 0;
    int32_t lastKey = 0;
    int32_t lastChar = 0;
    // Typed text, 0-terminated; its length is the window side's counter.
    int32_t string[INPUT_STRING_CAPACITY] = {};
    // Set only by buffer playback: the keyboard pass then raises the matching any-key event.
    uint8_t anyKeyboard = 0;
    uint8_t anyPress = 0;
    uint8_t anyRelease = 0;
    InputMouseDevice devices[INPUT_DEVICES];
    int32_t primaryX = 0;  // device 0's window position again
    int32_t primaryY = 0;
    int32_t cursorScreenX = 0;
    int32_t cursorScreenY = 0;
    int32_t updateCount = 0;
    // Pointer flags of devices 1..9 at the last update.
    int32_t previousPointerFlags[INPUT_DEVICES] = {};
    // Until the first copy, values set by scripts flow into the window side instead.
    bool firstUpdate = true;
    // The touch pointers as the last update saw them (the virtual-key pass consumes them).
    TouchPointerSlot touches[WINDOW_INPUT_TOUCH_SLOTS];
};

InputFrameState& IO_State();

// ---- Frame operations ----
// Start-up stage "IO Init": clear state, identity key map, the recording file and the virtual keys.
void IO_Init();
void IO_Shutdown();
// Once a frame before the step.
void IO_Update();
// The window side into the frame state; the window side's edges are then handed over.
void IO_CopyWindowInput();
// Keyboard, typed text, any-key flags and device 0 cleared in both layers (io_clear, dialogs, the
// first room); devices 1..9 and the key map stay.
void IO_Clear();
void IO_ClearKey(int key);
void IO_ClearMouseButton(int button, int device);

// ---- Queries (false or 0 outside their ranges) ----
bool IO_KeyDown(int key);
bool IO_KeyPressed(int key);
bool IO_KeyReleased(int key);
// keyboard_check: 0 true when no key is down, 1 when any is, 2..255 that key; others false.
bool IO_KeyboardCheck(int key);
bool IO_KeyboardCheckPressed(int key);
bool IO_KeyboardCheckReleased(int key);
// Any key down, pressed or released in this frame.
bool IO_AnyKeyActive();
// The key as the platform reports it now, past the key map and the frame state (1: any of 8..254).
bool IO_KeyboardCheckDirect(int key);
bool IO_MouseButtonDown(int button, int device);
bool IO_MouseButtonPressed(int button, int device);
bool IO_MouseButtonReleased(int button, int device);
// mouse_check_button and its twins: 0 true when no button of the device is set, -1 when any is.
bool IO_CheckMouseButton(int button, int device);
bool IO_CheckMouseButtonPressed(int button, int device);
bool IO_CheckMouseButtonReleased(int button, int device);
bool IO_WheelUp(int device);
bool IO_WheelDown(int device);
// The device's window position; 0 outside 0..9.
int IO_DeviceMouseX(int device);
int IO_DeviceMouseY(int device);
int IO_GetKeyMap(int key);  // the key itself outside 0..255
void IO_SetKeyMap(int key, int value);
void IO_ResetKeyMap();

// ---- Accessors of the built-in variables ----
int IO_GetKey();
void IO_SetKey(double value);  // stored when 0..255, frame state only
int IO_GetLastKey();
void IO_SetLastKey(int key);
int IO_GetLastChar();
void IO_SetLastChar(int code);
// The typed text as UTF-8 in a buffer the module reuses: copy it at once.
const char* IO_GetKeyboardString();
// Null empties the text; otherwise at most 1024 characters are kept.
void IO_SetKeyboardString(const char* utf8);
int IO_GetMouseButton(int device);
void IO_SetMouseButton(int button, int device);  // stored for buttons 1..5 of devices 0..9
int IO_GetMouseLastButton(int device);
void IO_SetMouseLastButton(int button, int device);
