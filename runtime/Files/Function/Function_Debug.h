#pragma once
// Debug output, debug_event, the extension-option built-ins and the script front of the extension
// binding; Misc_InitFunctions (Function_DebugRegister.h) registers them with the rest of the
// miscellaneous family.
//
// What lives in subsystems not built here is reached through hooks: the extension binding, the
// interpreter and collector switches of debug_event, the resource counts, the debugger log, and the
// built-ins whose bodies belong to the window, clipboard, gif writer and call-stack code (registered
// here as forwarders that do nothing until their owner installs the body).

#include <cstdint>

#include "Files/Code/CompiledCode.h"
#include "Files/Function/Function_Registry.h"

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

// ---- Hooks ----
enum class DebugSwitch { VMTrace, VMBadRefsIgnore, MultithreadGC, OutputDebug, BreakOnError };

struct DebugHooks {
    void (*setSwitch)(DebugSwitch which, bool on);
    // Stops the program through its crash path; the default aborts.
    void (*crash)();
    // Fills the "ResourceCounts" members of the struct and prints them unless silent.
    void (*resourceCounts)(WZObjectBase* result, bool silent);
    // The debugger link's log (kind 1).
    void (*debuggerLog)(const char* text);
};
extern DebugHooks g_DebugHooks;

// The extension binding: libraries, their functions and the packages' options.
struct ExtensionBindingHooks {
    // The new external id, or -1.
    int (*define)(const char* library, const char* function, int callType, int argumentCount,
        const bool* stringArguments, bool stringResult);
    void (*call)(CInstance* self, CInstance* other, int id, int argc, RValue* args, RValue* result);
    void (*freeLibrary)(const char* library);
    // The package's option count, or -1 when no package has that exact name.
    int (*optionCount)(const char* package);
    const char* (*optionName)(const char* package, int option);
    // The option's value (base64-decoded and read by its kind); undefined when it has none.
    void (*optionValue)(const char* package, const char* option, RValue* out);
};
extern ExtensionBindingHooks g_ExtensionBindingHooks;

// Bodies of other subsystems registered by Misc_InitFunctions; each forwarder calls its hook.
#define MISC_WINDOW_BUILTINS(X)                                                                                        \
    X("window_handle", 0, windowHandle)                                                                                \
    X("window_device", 0, windowDevice)
#define MISC_CALLSTACK_BUILTINS(X) X("debug_get_callstack", 0, debugGetCallstack)
#define MISC_GIF_BUILTINS(X)                                                                                           \
    X("gif_add_surface", 3, gifAddSurface)                                                                             \
    X("gif_save", 2, gifSave)                                                                                          \
    X("gif_save_buffer", 1, gifSaveBuffer)                                                                             \
    X("gif_open", -1, gifOpen)
#define MISC_CLIPBOARD_BUILTINS(X)                                                                                     \
    X("clipboard_has_text", 0, clipboardHasText)                                                                       \
    X("clipboard_set_text", 1, clipboardSetText)                                                                       \
    X("clipboard_get_text", 0, clipboardGetText)
#define MISC_FORWARDED_BUILTINS(X)                                                                                     \
    MISC_WINDOW_BUILTINS(X)                                                                                            \
    MISC_CALLSTACK_BUILTINS(X)                                                                                         \
    MISC_GIF_BUILTINS(X)                                                                                               \
    MISC_CLIPBOARD_BUILTINS(X)

struct MiscBuiltinBodies {
#define MISC_BODY_FIELD(name, argumentCount, field) BuiltinFunction field;
    MISC_FORWARDED_BUILTINS(MISC_BODY_FIELD)
#undef MISC_BODY_FIELD
};
extern MiscBuiltinBodies g_MiscBuiltinBodies;

// ---- Routines ----
// Prints the value (a string's own text, else its text form) to the debug output: up to 1024 bytes
// with a line end; longer texts in 1023-byte pieces and the rest with the line end.
void Debug_PrintValue(const RValue& value);
