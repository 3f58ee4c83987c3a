/*
 * Holds the keyboard, mouse and virtual key built-ins as two macro lists, so that the declarations
 * and the registration come from the same rows. A row gives the script name, the argument count
 * and the C++ function, and X is whatever macro the user of the list passes in. This header
 * expands both lists with FUNCTION_DECLARE_BUILTIN, and Input_Builtins.cpp expands them again to
 * register the names. A new built-in therefore needs a row here and a definition there; a row
 * whose function is never defined fails at link time, because registration takes its address.
 */
#pragma once
// The keyboard and mouse built-ins: thin calls of the input state (Input_State.h). Results are
// reals; a true or false answer is 1 or 0.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// The interaction family's share.
#define INPUT_BUILTINS(X)                                                                                              \
    X("keyboard_check", 1, F_KeyboardCheck)                                                                            \
    X("keyboard_check_pressed", 1, F_KeyboardCheckPressed)                                                             \
    X("keyboard_check_released", 1, F_KeyboardCheckReleased)                                                           \
    X("keyboard_check_direct", 1, F_KeyboardCheckDirect)                                                               \
    X("keyboard_clear", 1, F_KeyboardClear)                                                                            \
    X("keyboard_get_map", 1, F_KeyboardGetMap)                                                                         \
    X("keyboard_set_map", 2, F_KeyboardSetMap)                                                                         \
    X("keyboard_unset_map", 0, F_KeyboardUnsetMap)                                                                     \
    X("keyboard_get_numlock", 0, F_KeyboardGetNumlock)                                                                 \
    X("keyboard_set_numlock", 1, F_KeyboardSetNumlock)                                                                 \
    X("keyboard_key_press", 1, F_KeyboardKeyPress)                                                                     \
    X("keyboard_key_release", 1, F_KeyboardKeyRelease)                                                                 \
    X("mouse_check_button", 1, F_MouseCheckButton)                                                                     \
    X("mouse_check_button_pressed", 1, F_MouseCheckButtonPressed)                                                      \
    X("mouse_check_button_released", 1, F_MouseCheckButtonReleased)                                                    \
    X("mouse_wheel_up", 0, F_MouseWheelUp)                                                                             \
    X("mouse_wheel_down", 0, F_MouseWheelDown)                                                                         \
    X("mouse_clear", 1, F_MouseClear)                                                                                  \
    X("io_clear", 0, F_IoClear)                                                                                        \
    X("device_mouse_dbclick_enable", -1, F_DeviceMouseDbclickEnable)

// The platform family's share: each under both of its names.
#define INPUT_PLATFORM_BUILTINS(X)                                                                                     \
    X("device_mouse_check_button", 2, F_DeviceMouseCheckButton)                                                        \
    X("Wezo_MouseCheckButton", 2, F_DeviceMouseCheckButton)                                                            \
    X("device_mouse_check_button_pressed", 2, F_DeviceMouseCheckButtonPressed)                                         \
    X("Wezo_MouseCheckButtonPressed", 2, F_DeviceMouseCheckButtonPressed)                                              \
    X("device_mouse_check_button_released", 2, F_DeviceMouseCheckButtonReleased)                                       \
    X("Wezo_MouseCheckButtonReleased", 2, F_DeviceMouseCheckButtonReleased)                                            \
    X("device_mouse_x", 1, F_DeviceMouseX)                                                                             \
    X("Wezo_MouseX", 1, F_DeviceMouseX)                                                                                \
    X("device_mouse_y", 1, F_DeviceMouseY)                                                                             \
    X("Wezo_MouseY", 1, F_DeviceMouseY)                                                                                \
    X("device_mouse_raw_x", 1, F_DeviceMouseRawX)                                                                      \
    X("Wezo_MouseXRaw", 1, F_DeviceMouseRawX)                                                                          \
    X("device_mouse_raw_y", 1, F_DeviceMouseRawY)                                                                      \
    X("Wezo_MouseYRaw", 1, F_DeviceMouseRawY)                                                                          \
    X("device_mouse_x_to_gui", 1, F_DeviceMouseXToGui)                                                                 \
    X("device_mouse_y_to_gui", 1, F_DeviceMouseYToGui)                                                                 \
    X("zpr_input_playback", 1, F_ZprInputPlayback)                                                                     \
    X("zpr_record_input_playback", 1, F_ZprRecordInputPlayback)                                                        \
    X("zpr_save_input_playback", 1, F_ZprSaveInputPlayback)                                                            \
    X("virtual_key_add", 5, F_VirtualKeyAdd)                                                                           \
    X("Wezo_AddVirtualKey", 5, F_VirtualKeyAdd)                                                                        \
    X("virtual_key_delete", 1, F_VirtualKeyDelete)                                                                     \
    X("Wezo_DeleteVirtualKey", 1, F_VirtualKeyDelete)                                                                  \
    X("virtual_key_show", 1, F_VirtualKeyShow)                                                                         \
    X("Wezo_ShowVirtualKey", 1, F_VirtualKeyShow)                                                                      \
    X("virtual_key_hide", 1, F_VirtualKeyHide)                                                                         \
    X("Wezo_HideVirtualKey", 1, F_VirtualKeyHide)

// Passes each row of both lists to the declaring macro, so no prototype is written by hand. Take
// the row "keyboard_check", 1, F_KeyboardCheck: X becomes FUNCTION_DECLARE_BUILTIN and receives
// those three values. Functions with two script names, such as F_DeviceMouseX, come up twice,
// which is harmless because C++ lets the same function be declared repeatedly. The definitions
// must keep the shared parameter list of result, two instances, argument count and argument array,
// since they are all registered through the same call.
INPUT_BUILTINS(FUNCTION_DECLARE_BUILTIN)
INPUT_PLATFORM_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Whether double clicks are asked for (device_mouse_dbclick_enable); nothing reads it on this platform.
bool IO_DoubleClickEnabled();

// Registers the rows of INPUT_BUILTINS, which cover the keyboard, the plain mouse functions,
// io_clear and the double-click setting. A script can't find these names until it has run. The
// count in a row is handed on unchanged, and the functions index args on the strength of it:
// keyboard_set_map reads args 0 and 1 without looking at the count it is given. Raising the number
// of arguments a function reads therefore means raising its row as well. The -1 row is the
// exception, and its function tests the count itself.
void Input_InitFunctions();
// Registers the rows of INPUT_PLATFORM_BUILTINS separately, so the two families can be set up at
// different points of the start. Two rows with different names and one function make aliases:
// virtual_key_add and Wezo_AddVirtualKey both run F_VirtualKeyAdd and behave identically. The GUI
// conversions and the recording functions have a single name. When the argument count of an
// aliased function changes, both of its rows must change together, or one name would still be
// registered with the old count.
void Input_InitPlatformFunctions();
