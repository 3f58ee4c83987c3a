/*
 * Turns script calls into calls on the input state, the window, the recorder and the virtual keys.
 * A built-in converts its arguments with the WZG helpers, forwards them, and writes any answer
 * into the result; one without an answer leaves the result untouched. The clearing functions first
 * pump the message queue, and the key-sending functions go through the window system.
 * Input_InitFunctions and Input_InitPlatformFunctions make the functions reachable by script name,
 * walking the two lists in the header.
 */
#include "Files/Input/Input_Builtins.h"

#include <cmath>

#include "Files/Code/Arguments.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Input/Input_Gui.h"
#include "Files/Input/Input_Recorder.h"
#include "Files/Input/Input_State.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Value/Error.h"
#include "Files/Window/Run_Window.h"
#include "platform/keys.h"

namespace {

// On until a script changes it; F_DeviceMouseDbclickEnable writes it and IO_DoubleClickEnabled
// hands it out.
bool s_doubleClick = true;

void SetBool(RValue& result, bool value) { result = value ? 1.0 : 0.0; }

// Input already queued is recorded before a clear.
void DrainMessages() { ProcessMessages(); }

// Passes a synthetic key down or up to the window system, and does nothing when there is none.
void SendKey(int key, bool down)
{
    if (platform::WindowSystem* system = Window_System())
        system->SendKey(key, down);
}

// Without a window system Num Lock counts as off, so callers need no null test of their own.
bool NumLockOn()
{
    platform::WindowSystem* system = Window_System();
    return system != nullptr && system->NumLockOn();
}

}  // namespace

bool IO_DoubleClickEnabled() { return s_doubleClick; }

// ---- Keyboard ----

void F_KeyboardCheck(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetBool(result, IO_KeyboardCheck(WZGI32(args, 0)));
}

void F_KeyboardCheckPressed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetBool(result, IO_KeyboardCheckPressed(WZGI32(args, 0)));
}

void F_KeyboardCheckReleased(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetBool(result, IO_KeyboardCheckReleased(WZGI32(args, 0)));
}

void F_KeyboardCheckDirect(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetBool(result, IO_KeyboardCheckDirect(WZGI32(args, 0)));
}

void F_KeyboardClear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int key = WZGI32(args, 0);
    // Must come before the clear: a press still waiting in the queue would otherwise be recorded
    // afterwards and bring the cleared key back.
    DrainMessages();
    IO_ClearKey(key);
}

void F_KeyboardGetMap(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = IO_GetKeyMap(WZGI32(args, 0));
}

void F_KeyboardSetMap(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    IO_SetKeyMap(WZGI32(args, 0), WZGI32(args, 1));
}

void F_KeyboardUnsetMap(RValue&, CInstance*, CInstance*, int, RValue*) { IO_ResetKeyMap(); }
void F_KeyboardGetNumlock(RValue& result, CInstance*, CInstance*, int, RValue*) { SetBool(result, NumLockOn()); }

void F_KeyboardSetNumlock(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Num Lock is a toggle, so a keystroke flips it whatever its state. The keystroke is therefore
    // sent only when the wanted state differs: asking for on while it is on returns here, asking
    // for off while it is on goes through.
    if (WZGB(args, 0) == NumLockOn())
        return;
    // Both halves are sent, so the key is not left held down after the toggle.
    SendKey(platform::VK_NUMLOCK, true);
    SendKey(platform::VK_NUMLOCK, false);
}

void F_KeyboardKeyPress(RValue&, CInstance*, CInstance*, int, RValue* args) { SendKey(WZGI32(args, 0), true); }
void F_KeyboardKeyRelease(RValue&, CInstance*, CInstance*, int, RValue* args) { SendKey(WZGI32(args, 0), false); }

// ---- Mouse ----

void F_MouseCheckButton(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The plain mouse functions ask about device 0; the device_ variants below take the device
    // from the script.
    SetBool(result, IO_CheckMouseButton(WZGI32(args, 0), 0));
}

void F_MouseCheckButtonPressed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetBool(result, IO_CheckMouseButtonPressed(WZGI32(args, 0), 0));
}

void F_MouseCheckButtonReleased(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetBool(result, IO_CheckMouseButtonReleased(WZGI32(args, 0), 0));
}

void F_MouseWheelUp(RValue& result, CInstance*, CInstance*, int, RValue*) { SetBool(result, IO_WheelUp(0)); }
void F_MouseWheelDown(RValue& result, CInstance*, CInstance*, int, RValue*) { SetBool(result, IO_WheelDown(0)); }

void F_MouseClear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int button = WZGI32(args, 0);
    DrainMessages();
    // Button -1 stands for every button. Button numbers start at 1, so the loop below runs from 1
    // up to and including INPUT_BUTTONS.
    if (button != -1) {
        IO_ClearMouseButton(button, 0);
        return;
    }
    for (int each = 1; each <= INPUT_BUTTONS; ++each)
        IO_ClearMouseButton(each, 0);
}

void F_IoClear(RValue&, CInstance*, CInstance*, int, RValue*)
{
    DrainMessages();
    IO_Clear();
}

// Registered to take any number of arguments: the setting is its first.
void F_DeviceMouseDbclickEnable(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // With an open argument count the call may carry no arguments, and args must not be read then;
    // the setting keeps its value.
    if (argc >= 1)
        s_doubleClick = WZGB(args, 0);
}

// ---- Devices ----

void F_DeviceMouseCheckButton(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The order is swapped here: scripts pass device then button, while the input state takes
    // button then device. A call with (2, 1) asks for button 1 of device 2.
    SetBool(result, IO_CheckMouseButton(WZGI32(args, 1), WZGI32(args, 0)));
}

void F_DeviceMouseCheckButtonPressed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetBool(result, IO_CheckMouseButtonPressed(WZGI32(args, 1), WZGI32(args, 0)));
}

void F_DeviceMouseCheckButtonReleased(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetBool(result, IO_CheckMouseButtonReleased(WZGI32(args, 1), WZGI32(args, 0)));
}

void F_DeviceMouseX(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Window_DeviceMouseRoomX(WZGI32(args, 0));
}

void F_DeviceMouseY(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Window_DeviceMouseRoomY(WZGI32(args, 0));
}

void F_DeviceMouseRawX(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = IO_DeviceMouseX(WZGI32(args, 0));
}

void F_DeviceMouseRawY(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = IO_DeviceMouseY(WZGI32(args, 0));
}

// Outside 0..9 the result stays undefined.
void F_DeviceMouseXToGui(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int device = WZGI32(args, 0);
    // The unsigned cast lets one comparison reject both ends: -1 becomes a huge number and fails
    // just as 10 does.
    if (static_cast<unsigned>(device) >= INPUT_DEVICES)
        return;
    float gx = 0.0f, gy = 0.0f;
    // The conversion takes a whole point, so both window coordinates are fetched although only one
    // axis is returned.
    IO_WindowToGui(static_cast<float>(IO_DeviceMouseX(device)), static_cast<float>(IO_DeviceMouseY(device)), &gx, &gy);
    // Floor rounds toward negative infinity, so positions left of the origin stay negative: 12.7
    // gives 12 and -0.5 gives -1, where a plain cast to int would give 0.
    result = std::floor(static_cast<double>(gx));
}

// Does the same conversion and range test as F_DeviceMouseXToGui but keeps the vertical axis, so a
// change to one belongs in the other too.
void F_DeviceMouseYToGui(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int device = WZGI32(args, 0);
    if (static_cast<unsigned>(device) >= INPUT_DEVICES)
        return;
    float gx = 0.0f, gy = 0.0f;
    IO_WindowToGui(static_cast<float>(IO_DeviceMouseX(device)), static_cast<float>(IO_DeviceMouseY(device)), &gx, &gy);
    result = std::floor(static_cast<double>(gy));
}

// ---- Input recording ----

void F_ZprInputPlayback(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    InputRecorder& recorder = InputRecorder_Get();
    // Loading comes first because playback runs from what the recorder holds.
    recorder.Load(WZGS(args, 0));
    recorder.StartPlayback();
}

void F_ZprRecordInputPlayback(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    InputRecorder_Get().StartRecording(WZGI32(args, 0));
}

void F_ZprSaveInputPlayback(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    InputRecorder_Get().Save(WZGS(args, 0));
}

// ---- Virtual keys ----

void F_VirtualKeyAdd(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = IO_AddVirtualKey(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4));
}

namespace {

// The entry of a script's handle (slot + 1); a handle outside 1..128 raises an error and gives null.
VirtualKey* KeyOfHandle(int handle)
{
    if (handle < 1 || handle > VIRTUAL_KEY_COUNT) {
        Error_Raise("Illegal virtual key handle");
        return nullptr;
    }
    // Handles are one higher than slots: handle 1 is slot 0 and handle 128 is slot 127.
    return IO_GetVirtualKey(handle - 1);
}

}  // namespace

void F_VirtualKeyDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int handle = WZGI32(args, 0);
    // The entry is fetched only to validate the handle. Freeing works on the slot, hence the
    // second subtraction of 1.
    if (KeyOfHandle(handle) != nullptr)
        IO_FreeVirtualKey(handle - 1);
}

void F_VirtualKeyShow(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Sets the one bit and leaves the other flags as they are; an illegal handle has already
    // raised its error and changes nothing.
    if (VirtualKey* key = KeyOfHandle(WZGI32(args, 0)))
        key->flags |= VIRTUAL_KEY_SHOWN;
}

void F_VirtualKeyHide(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Clears just the shown bit. The entry is not freed, so the same handle can be shown again
    // later.
    if (VirtualKey* key = KeyOfHandle(WZGI32(args, 0)))
        key->flags &= ~VIRTUAL_KEY_SHOWN;
}

// ---- Registration ----

void Input_InitFunctions()
{
// Turns a list row into one Function_Add statement. The semicolon sits inside the macro because
// the rows have no separators, and the count and function trade places to match Function_Add.
#define INPUT_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    INPUT_BUILTINS(INPUT_REGISTER)
#undef INPUT_REGISTER
}

void Input_InitPlatformFunctions()
{
// The macro name can be reused because the previous function undefines it after its expansion.
#define INPUT_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    INPUT_PLATFORM_BUILTINS(INPUT_REGISTER)
#undef INPUT_REGISTER
}
