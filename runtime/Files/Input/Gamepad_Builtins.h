/*
 * Holds one table of script name, argument count and function, and expands it in two places: here
 * for the declarations and in Gamepad_InitFunctions for the registrations. A function is therefore
 * added or renamed in one row, and the two uses cannot drift apart. The functions ignore the
 * argument count they are passed and read their arguments at fixed positions, so the count in a
 * row must cover the highest position its function reads.
 */
#pragma once
// The gamepad built-ins over the pad table (Gamepad.h). A pad index outside the table leaves the
// built-in's default; the readers and the vibration first give the one-time warning when the
// controller subsystem did not start.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// X is a macro taking the three columns. The row for "gamepad_set_vibration" becomes
// Function_Add("gamepad_set_vibration", F_GamepadSetVibration, 3, 0) at registration; its function
// reads arguments 0 to 2, hence the 3. The two spellings of colour share one function, which is
// declared twice as a result; C++ allows repeated function declarations. Every row but the last
// needs its closing backslash, or the table ends early.
#define GAMEPAD_BUILTINS(X)                                                                                            \
    X("gamepad_is_supported", 0, F_GamepadIsSupported)                                                                 \
    X("gamepad_get_device_count", 0, F_GamepadGetDeviceCount)                                                          \
    X("gamepad_is_connected", 1, F_GamepadIsConnected)                                                                 \
    X("gamepad_get_description", 1, F_GamepadGetDescription)                                                           \
    X("gamepad_get_button_threshold", 1, F_GamepadGetButtonThreshold)                                                  \
    X("gamepad_set_button_threshold", 2, F_GamepadSetButtonThreshold)                                                  \
    X("gamepad_get_axis_deadzone", 1, F_GamepadGetAxisDeadzone)                                                        \
    X("gamepad_set_axis_deadzone", 2, F_GamepadSetAxisDeadzone)                                                        \
    X("gamepad_button_count", 1, F_GamepadButtonCount)                                                                 \
    X("gamepad_axis_count", 1, F_GamepadAxisCount)                                                                     \
    X("gamepad_hat_count", 1, F_GamepadHatCount)                                                                       \
    X("gamepad_button_check", 2, F_GamepadButtonCheck)                                                                 \
    X("gamepad_button_check_pressed", 2, F_GamepadButtonCheckPressed)                                                  \
    X("gamepad_button_check_released", 2, F_GamepadButtonCheckReleased)                                                \
    X("gamepad_button_value", 2, F_GamepadButtonValue)                                                                 \
    X("gamepad_axis_value", 2, F_GamepadAxisValue)                                                                     \
    X("gamepad_hat_value", 2, F_GamepadHatValue)                                                                       \
    X("gamepad_set_vibration", 3, F_GamepadSetVibration)                                                               \
    X("gamepad_set_color", 2, F_GamepadSetColour)                                                                      \
    X("gamepad_set_colour", 2, F_GamepadSetColour)                                                                     \
    X("gamepad_get_guid", 1, F_GamepadGetGuid)                                                                         \
    X("gamepad_get_mapping", 1, F_GamepadGetMapping)                                                                   \
    X("gamepad_test_mapping", 2, F_GamepadTestMapping)                                                                 \
    X("gamepad_remove_mapping", 1, F_GamepadRemoveMapping)                                                             \
    X("gamepad_add_hardware_mapping_from_string", 1, F_GamepadAddHardwareMappingFromString)                            \
    X("gamepad_add_hardware_mapping_from_file", 1, F_GamepadAddHardwareMappingFromFile)                                \
    X("gamepad_get_hardware_mappings", 0, F_GamepadGetHardwareMappings)                                                \
    X("gamepad_set_option", 3, F_GamepadSetOption)                                                                     \
    X("gamepad_get_option", 2, F_GamepadGetOption)

// Declares the function of every row. A row whose function is never defined still compiles, but
// fails at link time, because the registration takes the function's address.
GAMEPAD_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Gamepad_InitFunctions();
