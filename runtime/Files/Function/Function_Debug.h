#pragma once
// Debug output, debug_event, the extension-option built-ins and the script front of the extension
// binding; Misc_InitFunctions (Function_DebugRegister.h) registers them with the rest of the
// miscellaneous family.
//
// What lives in later subsystems is reached through their services records: the extension binding,
// the interpreter switches of debug_event, the resource counts, the debugger log, and the built-ins
// whose bodies belong to the window, clipboard, gif writer and call-stack code (registered here as
// forwarders to the record that holds the body).

#include <cstdint>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define DEBUG_OUTPUT_BUILTINS(X)                                                                                       \
    X("show_debug_message", -1, F_Debug_ShowMessage)                                                                   \
    X("show_debug_message_ext", 2, F_Debug_ShowMessageExt)                                                             \
    X("show_debug_overlay", 1, F_Debug_ShowOverlay)                                                                    \
    X("debug_event", -1, F_Debug_Event)

#define EXTERNAL_BUILTINS(X)                                                                                           \
    X("external_define", -1, F_External_Define)                                                                        \
    X("external_call", -1, F_External_Call)                                                                            \
    X("external_free", 1, F_External_Free)

#define EXTENSION_BUILTINS(X)                                                                                          \
    X("extension_exists", 1, F_Extension_Exists)                                                                       \
    X("extension_get_options", 1, F_Extension_GetOptions)                                                              \
    X("extension_get_option_count", 1, F_Extension_GetOptionCount)                                                     \
    X("extension_get_option_names", 1, F_Extension_GetOptionNames)                                                     \
    X("extension_get_option_value", 2, F_Extension_GetOptionValue)

DEBUG_OUTPUT_BUILTINS(FUNCTION_DECLARE_BUILTIN)
EXTERNAL_BUILTINS(FUNCTION_DECLARE_BUILTIN)
EXTENSION_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// ---- Flags set by the game-data loader and the engine frame ----
// General chunk word 11 above 1: messages and debug commands also go to the debugger log.
extern bool g_ExtendedFeatures;
// Option bit 0x1000 (or "-steam"): the external_* built-ins are not registered.
extern bool g_ExternalFunctionsOff;
// The runtime prints nothing to the debugger log.
extern bool g_RuntimeQuiet;
// Bit value 2: the frames-per-second overlay.
extern uint32_t g_DebugOverlayFlags;
constexpr uint32_t DEBUG_OVERLAY_FPS = 2;

// Bodies of later subsystems registered by Misc_InitFunctions: X(name, argument count, the services
// record that holds the body, its entry).
#define MISC_WINDOW_BUILTINS(X)                                                                                        \
    X("window_handle", 0, g_PlatformServices, windowHandle)                                                            \
    X("window_device", 0, g_PlatformServices, windowDevice)
#define MISC_CALLSTACK_BUILTINS(X) X("debug_get_callstack", 0, g_ScriptCoreServices, debugGetCallstack)
#define MISC_GIF_BUILTINS(X)                                                                                           \
    X("gif_add_surface", 3, g_BuiltinLibraryServices, gifAddSurface)                                                   \
    X("gif_save", 2, g_BuiltinLibraryServices, gifSave)                                                                \
    X("gif_save_buffer", 1, g_BuiltinLibraryServices, gifSaveBuffer)                                                   \
    X("gif_open", -1, g_BuiltinLibraryServices, gifOpen)
#define MISC_CLIPBOARD_BUILTINS(X)                                                                                     \
    X("clipboard_has_text", 0, g_PlatformServices, clipboardHasText)                                                   \
    X("clipboard_set_text", 1, g_PlatformServices, clipboardSetText)                                                   \
    X("clipboard_get_text", 0, g_PlatformServices, clipboardGetText)

// ---- Routines ----
// Prints the value (a string's own text, else its text form) on the output console: up to 1024
// bytes with a line end; longer texts in 1023-byte pieces and the rest with the line end.
void Debug_PrintValue(const RValue& value);
