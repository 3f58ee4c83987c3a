/*
 * Turns key, character, mouse and touch events into one shared state that is read between frames.
 * Each input keeps a held flag, which lasts from down to up, and pressed and released edges, which
 * last until WindowInput_ClearEdges. That call ends a frame's input and also carries out mouse
 * releases that were put off. The left mouse button shares touch slot 0, and the first touch slots
 * write to the mouse device arrays, so a change to one side shows in the other.
 */
#include "Files/Window/Run_WindowInput.h"

#include <algorithm>
#include <iterator>

namespace {

WindowInputState s_state;

bool IsKey(int key) { return key >= 0 && key < WINDOW_INPUT_KEY_COUNT; }
// Buttons count from 1 while the state arrays count from 0, so callers check here and then
// subtract one.
bool IsButton(int button) { return button >= 1 && button <= WINDOW_INPUT_MOUSE_BUTTONS; }
bool IsDevice(int device) { return device >= 0 && device < WINDOW_INPUT_MOUSE_DEVICES; }

constexpr int BACKSPACE = 8;
constexpr int FIRST_PRINTABLE = 32;
constexpr int TYPED_LIMIT = WINDOW_INPUT_STRING_CAPACITY - 2;  // 1023: the text restarts from its last character

TouchPointerSlot* FindTouch(int64_t pointer)
{
    // A negative state marks a slot in use. The pointer alone is not enough, because a released
    // slot keeps pointer 0, which could equal a real identifier.
    for (TouchPointerSlot& slot : s_state.touches)
        if (slot.state < 0 && slot.pointer == pointer)
            return &slot;
    return nullptr;
}

// The first ten slots double as mouse devices 0..9.
void MirrorTouch(const TouchPointerSlot& slot, bool touching)
{
    // The index comes from the slot's address, so the argument must be an element of
    // s_state.touches and not a copy.
    const int device = static_cast<int>(&slot - s_state.touches);
    if (!IsDevice(device))
        return;
    s_state.mouseX[device] = slot.x;
    s_state.mouseY[device] = slot.y;
    s_state.pointerFlags[device] = touching ? 1 : 0;
}

void ReleaseMouse(int index)
{
    // The current button is cleared whichever button went up, even while another is still held.
    s_state.mouseButton = 0;
    s_state.mouseDown[index] = 0;
    s_state.mousePressed[index] = 0;
    s_state.mouseReleased[index] = 1;
}

}  // namespace

WindowInputState& WindowInput_State() { return s_state; }

// Unlike the two clear functions, this also drops the typed text, the key map, the pointer
// positions and the touches.
void WindowInput_Reset() { s_state = WindowInputState{}; }

// ---- Keyboard ----

namespace {

// The recorded key of a physical key, or -1 when it records nothing.
int MappedKey(int key)
{
    if (!IsKey(key))
        return -1;
    const int mapped = s_state.keyMap[key];
    // A key mapped outside the valid range is muted. Keys mapped to the same value share one set
    // of flags.
    return IsKey(mapped) ? mapped : -1;
}

}  // namespace

void WindowInput_RecordKeyDown(int physicalKey, bool repeat)
{
    const int key = MappedKey(physicalKey);
    if (key < 0)
        return;
    s_state.previousKey = s_state.currentKey;
    s_state.currentKey = key;
    s_state.lastKey = key;
    // Auto-repeat marks the key as held but raises no new press, so a key held across
    // WindowInput_ClearKeyboard comes back without a second press edge.
    if (s_state.keyDown[key] == 0 && !repeat)
        s_state.keyPressed[key] = 1;
    s_state.keyDown[key] = 1;
}

void WindowInput_RecordKeyUp(int physicalKey)
{
    const int key = MappedKey(physicalKey);
    if (key < 0)
        return;
    if (s_state.currentKey == key) {
        const int previous = s_state.previousKey;
        // The current key falls back to the one before it if that is still held: with 37 held and
        // 39 pressed then released, it returns to 37. After a repeat both fields name the same
        // key, whose held flag is cleared only below, so the comparison with key keeps a released
        // key from staying current.
        const bool previousHeld = IsKey(previous) && previous != key && s_state.keyDown[previous] != 0;
        s_state.currentKey = previousHeld ? previous : 0;
    }
    s_state.keyDown[key] = 0;
    s_state.keyReleased[key] = 1;
}

void WindowInput_RecordChar(int code)
{
    s_state.lastChar = code;
    // With 1023 characters stored, the last one moves to the front and the length becomes 1 before
    // the new code is handled. A printable code then gives length 2, a backspace gives 0, and the
    // terminator below stays inside the array.
    if (s_state.typedLength >= TYPED_LIMIT) {
        s_state.typed[0] = s_state.typed[s_state.typedLength - 1];
        s_state.typedLength = 1;
    }
    if (code == BACKSPACE) {
        if (s_state.typedLength > 0)
            --s_state.typedLength;
    } else if (code >= FIRST_PRINTABLE) {
        // Other control codes below 32 reach lastChar but not the text.
        s_state.typed[s_state.typedLength++] = code;
    }
    s_state.typed[s_state.typedLength] = 0;
}

void WindowInput_ClearKeyboard()
{
    // The typed text and the key map are left as they are.
    std::fill(std::begin(s_state.keyDown), std::end(s_state.keyDown), 0);
    std::fill(std::begin(s_state.keyPressed), std::end(s_state.keyPressed), 0);
    std::fill(std::begin(s_state.keyReleased), std::end(s_state.keyReleased), 0);
    s_state.currentKey = 0;
    s_state.previousKey = 0;
    s_state.lastKey = 0;
    s_state.lastChar = 0;
    s_state.modifiers = 0;
}

// ---- Mouse ----

void WindowInput_RecordMouseDown(int button, int x, int y)
{
    if (!IsButton(button))
        return;
    s_state.mouseLastButton = button;
    s_state.mouseButton = button;
    const int index = button - 1;
    if (s_state.mouseDown[index] == 0)
        s_state.mousePressed[index] = 1;
    s_state.mouseDown[index] = 1;
    // Down again before a frame: the button is held now, and the earlier release goes.
    s_state.mouseReleaseHeld[index] = 0;
    if (button == 1)
        s_state.touches[0] = {TOUCH_STATE_DOWN, x, y, 0, 0};
}

void WindowInput_RecordMouseUp(int button, int x, int y)
{
    if (!IsButton(button))
        return;
    const int index = button - 1;
    // The press has not yet been through a frame's end. Releasing now would erase it and a quick
    // click would go unseen, so the button stays down and the release waits for
    // WindowInput_ClearEdges.
    if (s_state.mousePressed[index] != 0) {
        s_state.mouseReleaseHeld[index] = 1;
        return;
    }
    ReleaseMouse(index);
    if (button == 1)
        s_state.touches[0] = {TOUCH_STATE_FREE, x, y, 0, 0};
}

void WindowInput_RecordMouseMove(int x, int y)
{
    // The mouse is device 0, the same entry that touch slot 0 writes; the later event wins.
    s_state.mouseX[0] = x;
    s_state.mouseY[0] = y;
}

bool WindowInput_RecordWheelUp()
{
    // A flag and not a count: several notches within one frame read as one.
    s_state.wheelUp = 1;
    return true;
}

bool WindowInput_RecordWheelDown()
{
    s_state.wheelDown = 1;
    return true;
}

void WindowInput_ClearMouse()
{
    s_state.mouseButton = 0;
    s_state.mouseLastButton = 0;
    std::fill(std::begin(s_state.mouseDown), std::end(s_state.mouseDown), 0);
    std::fill(std::begin(s_state.mousePressed), std::end(s_state.mousePressed), 0);
    std::fill(std::begin(s_state.mouseReleased), std::end(s_state.mouseReleased), 0);
    // Releases still waiting are dropped too, so no release edge follows later. Positions and
    // touch slots are kept.
    std::fill(std::begin(s_state.mouseReleaseHeld), std::end(s_state.mouseReleaseHeld), 0);
    s_state.wheelUp = 0;
    s_state.wheelDown = 0;
}

// ---- Touch ----

bool WindowInput_RecordTouchDown(int64_t pointer, int x, int y)
{
    for (TouchPointerSlot& slot : s_state.touches) {
        // The first slot not in use is taken. With all of them in use the touch is refused, and
        // its later moves and release find no slot and return false.
        if (slot.state >= 0) {
            slot = {TOUCH_STATE_DOWN, x, y, 0, pointer};
            MirrorTouch(slot, true);
            return true;
        }
    }
    return false;
}

bool WindowInput_RecordTouchMove(int64_t pointer, int x, int y)
{
    TouchPointerSlot* slot = FindTouch(pointer);
    if (slot == nullptr)
        return false;
    slot->x = x;
    slot->y = y;
    slot->state = TOUCH_STATE_MOVED;
    MirrorTouch(*slot, true);
    return true;
}

bool WindowInput_RecordTouchUp(int64_t pointer, int x, int y)
{
    TouchPointerSlot* slot = FindTouch(pointer);
    if (slot == nullptr)
        return false;
    *slot = {TOUCH_STATE_FREE, x, y, 0, 0};
    // The device keeps the last position after the finger lifts; only its touching flag goes to 0.
    MirrorTouch(*slot, false);
    return true;
}

// ---- Readers ----

int WindowInput_LastKey() { return s_state.lastKey; }
int WindowInput_LastChar() { return s_state.lastChar; }
int WindowInput_MouseX(int device) { return IsDevice(device) ? s_state.mouseX[device] : 0; }
int WindowInput_MouseY(int device) { return IsDevice(device) ? s_state.mouseY[device] : 0; }

void WindowInput_ClearEdges()
{
    std::fill(std::begin(s_state.keyPressed), std::end(s_state.keyPressed), 0);
    std::fill(std::begin(s_state.keyReleased), std::end(s_state.keyReleased), 0);
    std::fill(std::begin(s_state.mousePressed), std::end(s_state.mousePressed), 0);
    std::fill(std::begin(s_state.mouseReleased), std::end(s_state.mouseReleased), 0);
    s_state.wheelUp = 0;
    s_state.wheelDown = 0;
    // This must follow the clearing above, or the new release edges would be wiped at once. For a
    // click inside one frame, that frame shows pressed and held; after this call the button is up
    // with its released edge set, which lasts until the next call.
    for (int index = 0; index < WINDOW_INPUT_MOUSE_BUTTONS; ++index) {
        if (s_state.mouseReleaseHeld[index] == 0)
            continue;
        s_state.mouseReleaseHeld[index] = 0;
        ReleaseMouse(index);
        if (index == 0)
            s_state.touches[0].state = TOUCH_STATE_FREE;
    }
}
