/*
 * Builds one snapshot of keyboard, mouse and touch input per frame and answers most input queries
 * from it. The window side gathers input into its own record between frames; IO_Update clears the
 * old edges, copies that record in, lets virtual keys and gamepads run, then records or replays.
 * Down flags last while a key is held, while pressed and released flags are edges that belong to
 * one frame. Since a copy overwrites much of the snapshot, a setter whose value must last writes
 * both records.
 */
#include "Files/Input/Input_State.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Files/Input/Gamepad.h"
#include "Files/Input/Input_FileRecord.h"
#include "Files/Input/Input_Recorder.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Window/Run_Window.h"
#include "platform/keys.h"

namespace {

InputFrameState s_frame;
// 1024 characters of up to four UTF-8 bytes and the terminator.
char s_stringText[INPUT_STRING_LIMIT * 4 + 1];

// The cast covers both ends of the range: -1 turns into 4294967295 and fails the test.
bool IsKey(int key) { return static_cast<unsigned>(key) < INPUT_KEY_COUNT; }
bool IsDevice(int device) { return static_cast<unsigned>(device) < INPUT_DEVICES; }
bool IsButton(int button) { return button >= 1 && button <= INPUT_BUTTONS; }

template <typename Array>
void Zero(Array& array)
{
    std::fill(std::begin(array), std::end(array), 0);
}

// Edges the window side gathered join the frame's, eight keys a step: to the compiler the two
// records may overlap, so a loop over bytes stays one.
void JoinEdges(uint8_t (&into)[INPUT_KEY_COUNT], const uint8_t (&from)[INPUT_KEY_COUNT])
{
    static_assert(INPUT_KEY_COUNT % sizeof(uint64_t) == 0);
    for (size_t at = 0; at < INPUT_KEY_COUNT; at += sizeof(uint64_t)) {
        uint64_t frame = 0;
        uint64_t window = 0;
        std::memcpy(&frame, into + at, sizeof frame);
        std::memcpy(&window, from + at, sizeof window);
        frame |= window;
        std::memcpy(into + at, &frame, sizeof frame);
    }
}

// Eight keys a test: the any-key checks run several times in every step, mostly over an empty array.
bool AnyKeySet(const uint8_t (&keys)[INPUT_KEY_COUNT])
{
    uint64_t set = 0;
    for (size_t at = 0; at < INPUT_KEY_COUNT; at += sizeof(uint64_t)) {
        uint64_t eight = 0;
        std::memcpy(&eight, keys + at, sizeof eight);
        set |= eight;
    }
    return set != 0;
}

// The keyboard_check rule over one key array.
bool CheckKeys(const uint8_t (&keys)[INPUT_KEY_COUNT], int key)
{
    // Codes 0 and 1 are questions about the whole array: no key, and any key. Code 65 reads entry
    // 65, and a code outside the range gives false.
    if (key == 0)
        return !AnyKeySet(keys);
    if (key == 1)
        return AnyKeySet(keys);
    return IsKey(key) && keys[key] != 0;
}

// The mouse_check_button rule over one row of a device.
bool CheckButtons(const uint8_t (&row)[INPUT_BUTTONS], int button)
{
    // Here 0 asks for no button and -1 for any; 1 is a real button, unlike key code 1.
    const bool any = std::any_of(std::begin(row), std::end(row), [](uint8_t set) { return set != 0; });
    if (button == 0)
        return !any;
    if (button == -1)
        return any;
    return IsButton(button) && row[button - 1] != 0;
}

const InputMouseDevice* Device(int device) { return IsDevice(device) ? &s_frame.devices[device] : nullptr; }

platform::WindowSystem* System() { return Window_System(); }

// Values set before the first frame survive it: they go to the window side first.
void SeedWindowSide()
{
    // Runs once, from the first copy. Without it, a key or string set during start-up would be
    // replaced by the window side's values in that same copy.
    WindowInputState& window = WindowInput_State();
    const InputMouseDevice& mouse = s_frame.devices[0];
    window.lastChar = s_frame.lastChar;
    std::copy(std::begin(s_frame.string), std::end(s_frame.string), std::begin(window.typed));
    window.lastKey = s_frame.lastKey;
    window.currentKey = s_frame.currentKey;
    std::copy(std::begin(s_frame.keyDown), std::end(s_frame.keyDown), std::begin(window.keyDown));
    std::copy(std::begin(s_frame.keyPressed), std::end(s_frame.keyPressed), std::begin(window.keyPressed));
    std::copy(std::begin(s_frame.keyReleased), std::end(s_frame.keyReleased), std::begin(window.keyReleased));
    window.mouseLastButton = mouse.lastButton;
    window.mouseButton = mouse.button;
    std::copy(std::begin(mouse.down), std::end(mouse.down), std::begin(window.mouseDown));
    std::copy(std::begin(mouse.pressed), std::end(mouse.pressed), std::begin(window.mousePressed));
    std::copy(std::begin(mouse.released), std::end(mouse.released), std::begin(window.mouseReleased));
    window.wheelUp = mouse.wheelUp;
    window.wheelDown = mouse.wheelDown;
    s_frame.firstUpdate = false;
}

// Key messages name Shift only generically: its sides come from the platform's key state.
void TakeShiftSides()
{
    // Compares with the previous frame's down flags, so this must run before the key arrays are
    // copied. A side newly held while Shift is down gets pressed 1; a frame later nothing has
    // changed and pressed is 0; on letting go, released is 1 for one frame.
    WindowInputState& window = WindowInput_State();
    platform::WindowSystem* system = System();
    for (int side : {platform::VK_LSHIFT, platform::VK_RSHIFT}) {
        const bool held = system != nullptr && system->KeyHeld(side);
        const bool changed = held != (s_frame.keyDown[side] != 0);
        if (held && window.keyDown[platform::VK_SHIFT] != 0) {
            window.keyDown[side] = 1;
            window.keyReleased[side] = 0;
            window.keyPressed[side] = changed ? 1 : 0;
        } else {
            window.keyDown[side] = 0;
            window.keyPressed[side] = 0;
            window.keyReleased[side] = changed ? 1 : 0;
        }
    }
}

void CopyDevices()
{
    const WindowInputState& window = WindowInput_State();
    InputMouseDevice& mouse = s_frame.devices[0];
    mouse.lastButton = window.mouseLastButton;
    mouse.button = window.mouseButton;
    for (int index = 0; index < INPUT_BUTTONS; ++index) {
        mouse.down[index] = window.mouseDown[index];
        // Down is replaced but edges are joined, so a second copy within a frame keeps what the
        // first one found.
        mouse.pressed[index] |= window.mousePressed[index];
        mouse.released[index] |= window.mouseReleased[index];
    }
    mouse.wheelUp = window.wheelUp;
    mouse.wheelDown = window.wheelDown;
    for (int device = 1; device < INPUT_DEVICES; ++device) {
        InputMouseDevice& pointer = s_frame.devices[device];
        pointer.x = window.mouseX[device];
        pointer.y = window.mouseY[device];
        const int32_t flags = window.pointerFlags[device];
        // Devices 1 and up bring only their present flags, so edges come from comparing with the
        // last copy. Previous 1 and now 2 give changed 3: bit 0 is off, so button 1 is released;
        // bit 1 is on, so button 2 is pressed.
        const int32_t changed = flags ^ s_frame.previousPointerFlags[device];
        for (int bit = 0; bit < 2; ++bit) {
            const uint8_t now = (flags >> bit) & 1;
            pointer.down[bit] = now;
            if ((changed >> bit) & 1)
                (now != 0 ? pointer.pressed[bit] : pointer.released[bit]) = 1;
        }
        s_frame.previousPointerFlags[device] = flags;
    }
}

void ClearEdges()
{
    Zero(s_frame.keyPressed);
    Zero(s_frame.keyReleased);
    for (InputMouseDevice& device : s_frame.devices) {
        Zero(device.pressed);
        Zero(device.released);
        device.wheelUp = 0;
        device.wheelDown = 0;
    }
}

void ClearDevice(InputMouseDevice& device)
{
    device.button = 0;
    device.lastButton = 0;
    Zero(device.down);
    Zero(device.pressed);
    Zero(device.released);
    device.wheelUp = 0;
    device.wheelDown = 0;
}

}  // namespace

InputFrameState& IO_State() { return s_frame; }

// ---- Frame operations ----

void IO_Init()
{
    // The frame state is reset first, then IO_Clear empties the window side too, so keys and typed
    // text gathered earlier do not carry over.
    s_frame = InputFrameState{};
    IO_Clear();
    IO_ResetKeyMap();
    InputFile_Open();
    IO_CreateVirtualKeys();
}

void IO_Shutdown()
{
    InputFile_Close();
    InputRecorder_Get().Clear();
    IO_DestroyVirtualKeys();
    Gamepad_Shutdown();
}

void IO_Update()
{
    ++s_frame.updateCount;
    // Must come before the copy, which joins edges into these arrays: without it a press would
    // repeat in every later frame.
    ClearEdges();
    if (InputFile_Playing()) {
        InputFile_PlayFrame();
    } else {
        IO_CopyWindowInput();
        IO_UpdateVirtualKeys();
        Gamepad_Update();
        // Comes after the live sources so that a recording holds their finished frame and a
        // playback overwrites what they gave.
        InputRecorder& recorder = InputRecorder_Get();
        if (recorder.Recording())
            recorder.RecordFrame();
        else if (recorder.Playing())
            recorder.PlayFrame();
    }
    // Runs on both paths, so replayed frames pass through it as well.
    InputFile_RecordFrame();
}

void IO_CopyWindowInput()
{
    if (s_frame.firstUpdate)
        SeedWindowSide();
    WindowInputState& window = WindowInput_State();
    if (platform::WindowSystem* system = System()) {
        const platform::Point cursor = system->CursorScreenPosition();
        s_frame.cursorScreenX = cursor.x;
        s_frame.cursorScreenY = cursor.y;
    }
    s_frame.devices[0].x = window.mouseX[0];
    s_frame.devices[0].y = window.mouseY[0];
    s_frame.primaryX = window.mouseX[0];
    s_frame.primaryY = window.mouseY[0];
    // Touch 0 follows the mouse; it is written to the window record because the copy of the
    // touches further down reads from there.
    window.touches[0].x = window.mouseX[0];
    window.touches[0].y = window.mouseY[0];
    TakeShiftSides();

    s_frame.lastChar = window.lastChar;
    std::copy(std::begin(window.typed), std::end(window.typed), std::begin(s_frame.string));
    s_frame.lastKey = window.lastKey;
    s_frame.currentKey = window.currentKey;
    std::copy(std::begin(window.keyDown), std::end(window.keyDown), std::begin(s_frame.keyDown));
    JoinEdges(s_frame.keyPressed, window.keyPressed);
    JoinEdges(s_frame.keyReleased, window.keyReleased);
    CopyDevices();
    std::copy(std::begin(window.touches), std::end(window.touches), std::begin(s_frame.touches));
    // These edges now belong to this frame; left in the window record they would be joined into
    // the next one again.
    WindowInput_ClearEdges();
}

void IO_Clear()
{
    // Both records are cleared, since the next copy would otherwise bring the old values back. Of
    // the devices only 0 is cleared: the first two buttons of the others are read anew from the
    // pointer flags at each copy.
    WindowInputState& window = WindowInput_State();
    window.typedLength = 0;
    window.typed[0] = 0;
    s_frame.string[0] = 0;
    s_frame.currentKey = 0;
    s_frame.lastKey = 0;
    s_frame.lastChar = 0;
    s_frame.anyKeyboard = 0;
    s_frame.anyPress = 0;
    s_frame.anyRelease = 0;
    window.currentKey = 0;
    window.lastKey = 0;
    window.lastChar = 0;
    Zero(s_frame.keyDown);
    Zero(s_frame.keyPressed);
    Zero(s_frame.keyReleased);
    Zero(window.keyDown);
    Zero(window.keyPressed);
    Zero(window.keyReleased);
    ClearDevice(s_frame.devices[0]);
    WindowInput_ClearMouse();
}

void IO_ClearKey(int key)
{
    if (!IsKey(key))
        return;
    WindowInputState& window = WindowInput_State();
    s_frame.keyDown[key] = s_frame.keyPressed[key] = s_frame.keyReleased[key] = 0;
    window.keyDown[key] = window.keyPressed[key] = window.keyReleased[key] = 0;
}

void IO_ClearMouseButton(int button, int device)
{
    if (!IsButton(button) || !IsDevice(device))
        return;
    const int index = button - 1;
    InputMouseDevice& mouse = s_frame.devices[device];
    mouse.down[index] = mouse.pressed[index] = mouse.released[index] = 0;
    // For the other devices the copy rebuilds down from the pointer flags: a button 1 still held
    // reads as down again next frame, but without a new press, as its flag has not changed.
    if (device != 0)
        return;
    WindowInputState& window = WindowInput_State();
    window.mouseDown[index] = window.mousePressed[index] = window.mouseReleased[index] = 0;
}

// ---- Queries ----

bool IO_KeyDown(int key) { return IsKey(key) && s_frame.keyDown[key] != 0; }
bool IO_KeyPressed(int key) { return IsKey(key) && s_frame.keyPressed[key] != 0; }
bool IO_KeyReleased(int key) { return IsKey(key) && s_frame.keyReleased[key] != 0; }
bool IO_KeyboardCheck(int key) { return CheckKeys(s_frame.keyDown, key); }
bool IO_KeyboardCheckPressed(int key) { return CheckKeys(s_frame.keyPressed, key); }
bool IO_KeyboardCheckReleased(int key) { return CheckKeys(s_frame.keyReleased, key); }
bool IO_AnyKeyActive()
{
    // Also true in the frame where the last key is let go, when only a released flag is left.
    return AnyKeySet(s_frame.keyDown) || AnyKeySet(s_frame.keyPressed) || AnyKeySet(s_frame.keyReleased);
}

bool IO_KeyboardCheckDirect(int key)
{
    // Asks the platform at the moment of the call, so replayed or cleared frame state has no
    // effect on it. Code 0 has no special meaning here.
    platform::WindowSystem* system = System();
    if (system == nullptr)
        return false;
    if (key != 1)
        return system->KeyHeld(key);
    // Starting at VK_BACK leaves out the lower codes, where the mouse buttons sit in the Windows
    // numbering.
    for (int code = platform::VK_BACK; code < 255; ++code) {
        if (system->KeyHeld(code))
            return true;
    }
    return false;
}

bool IO_MouseButtonDown(int button, int device)
{
    return IsButton(button) && IsDevice(device) && s_frame.devices[device].down[button - 1] != 0;
}

bool IO_MouseButtonPressed(int button, int device)
{
    return IsButton(button) && IsDevice(device) && s_frame.devices[device].pressed[button - 1] != 0;
}

bool IO_MouseButtonReleased(int button, int device)
{
    return IsButton(button) && IsDevice(device) && s_frame.devices[device].released[button - 1] != 0;
}

// A device outside 0..9 reads as no button set.
bool IO_CheckMouseButton(int button, int device)
{
    // With button 0 a bad device gives true: device 12 has no button down, so the none question
    // holds, while -1 and 1 to 5 give false.
    static constexpr uint8_t NONE[INPUT_BUTTONS] = {};
    return CheckButtons(IsDevice(device) ? s_frame.devices[device].down : NONE, button);
}

bool IO_CheckMouseButtonPressed(int button, int device)
{
    static constexpr uint8_t NONE[INPUT_BUTTONS] = {};
    return CheckButtons(IsDevice(device) ? s_frame.devices[device].pressed : NONE, button);
}

bool IO_CheckMouseButtonReleased(int button, int device)
{
    static constexpr uint8_t NONE[INPUT_BUTTONS] = {};
    return CheckButtons(IsDevice(device) ? s_frame.devices[device].released : NONE, button);
}

bool IO_WheelUp(int device) { return IsDevice(device) && s_frame.devices[device].wheelUp != 0; }
bool IO_WheelDown(int device) { return IsDevice(device) && s_frame.devices[device].wheelDown != 0; }
int IO_DeviceMouseX(int device) { return IsDevice(device) ? s_frame.devices[device].x : 0; }
int IO_DeviceMouseY(int device) { return IsDevice(device) ? s_frame.devices[device].y : 0; }

int IO_GetKeyMap(int key) { return IsKey(key) ? WindowInput_State().keyMap[key] : key; }

void IO_SetKeyMap(int key, int value)
{
    if (IsKey(key))
        WindowInput_State().keyMap[key] = value;
}

void IO_ResetKeyMap() { WindowInput_State().keyMap = WindowInput_IdentityKeyMap(); }

// ---- Accessors ----

int IO_GetKey() { return s_frame.currentKey; }

void IO_SetKey(double value)
{
    // Rounds halves away from zero: 64.5 becomes 65, and -0.5 becomes -1, which the range test
    // drops. 255.5 becomes 256 and is dropped too.
    const double rounded = value < 0 ? -static_cast<double>(static_cast<int64_t>(-value + 0.5))
                                     : static_cast<double>(static_cast<int64_t>(value + 0.5));
    // Written to the snapshot only, so it holds until a later copy takes the window side's current
    // key.
    if (rounded >= 0 && rounded < INPUT_KEY_COUNT)
        s_frame.currentKey = static_cast<int32_t>(rounded);
}

int IO_GetLastKey() { return s_frame.lastKey; }

void IO_SetLastKey(int key)
{
    WindowInputState& window = WindowInput_State();
    s_frame.lastKey = key;
    window.lastKey = key;
    // The snapshot's current key stays for now; with the window side at 0, it drops to 0 at the
    // next copy unless a new key arrives.
    window.currentKey = 0;
}

int IO_GetLastChar() { return s_frame.lastChar; }

void IO_SetLastChar(int code)
{
    s_frame.lastChar = code;
    WindowInput_State().lastChar = code;
}

const char* IO_GetKeyboardString()
{
    // One shared buffer: the text is valid until the next call, so a caller that keeps it must
    // copy it.
    char* cursor = s_stringText;
    for (int index = 0; index < INPUT_STRING_LIMIT && s_frame.string[index] != 0; ++index)
        UTF8_PutChar(&cursor, static_cast<uint32_t>(s_frame.string[index]));
    *cursor = '\0';
    return s_stringText;
}

void IO_SetKeyboardString(const char* utf8)
{
    WindowInputState& window = WindowInput_State();
    int length = 0;
    if (utf8 != nullptr) {
        const char* cursor = utf8;
        // Text past 1024 characters is cut off; a null pointer leaves length 0 and so clears the
        // string.
        for (; length < INPUT_STRING_LIMIT && *cursor != '\0'; ++length)
            s_frame.string[length] = static_cast<int32_t>(UTF8_GetChar(&cursor));
    }
    s_frame.string[length] = 0;
    window.typedLength = length;
    std::copy(std::begin(s_frame.string), std::end(s_frame.string), std::begin(window.typed));
}

int IO_GetMouseButton(int device)
{
    const InputMouseDevice* mouse = Device(device);
    return mouse != nullptr ? mouse->button : 0;
}

void IO_SetMouseButton(int button, int device)
{
    // Button 0 is refused, so this cannot clear the value. Once the first frame is past, the next
    // copy replaces device 0's value with the window side's button.
    if (IsButton(button) && IsDevice(device))
        s_frame.devices[device].button = button;
}

int IO_GetMouseLastButton(int device)
{
    const InputMouseDevice* mouse = Device(device);
    return mouse != nullptr ? mouse->lastButton : 0;
}

void IO_SetMouseLastButton(int button, int device)
{
    if (IsButton(button) && IsDevice(device))
        s_frame.devices[device].lastButton = button;
}
