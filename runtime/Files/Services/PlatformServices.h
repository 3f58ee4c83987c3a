#pragma once
// Services of the files, input and platform subsystem that the core calls: input, the platform's
// pause event, window and clipboard built-ins, the asynchronous request layer and the extension
// binding to native libraries.

#include "Files/Services/ServiceRecord.h"

struct PlatformServices : ServiceRecord {
    // ---- Input ----
    // Reads this frame's input (start of the step).
    void (*inputUpdate)() = [] {};
    // Clears the keyboard state and the mouse button and wheel state.
    void (*clearInput)() = [] {};
    // The keyboard and gesture event pass.
    void (*keyboardEvents)() = [] {};
    // The mouse event pass.
    void (*mouseEvents)() = [] {};

    // ---- Platform ----
    // Updates the platform's pause event once a step.
    void (*updatePauseEvent)() = [] {};
    ServiceBuiltin windowHandle = Services_NullBuiltin;
    ServiceBuiltin windowDevice = Services_NullBuiltin;
    ServiceBuiltin clipboardHasText = Services_NullBuiltin;
    ServiceBuiltin clipboardSetText = Services_NullBuiltin;
    ServiceBuiltin clipboardGetText = Services_NullBuiltin;

    // ---- Asynchronous requests ----
    // The queued method calls of the asynchronous pass (its locks are held).
    void (*queuedMethodCalls)() = [] {};

    // ---- Extension binding ----
    // A native library function for external_call: the new external id, or -1 (null: -1).
    int (*defineExternal)(const char* library, const char* function, int callType, int argumentCount,
        const bool* stringArguments, bool stringResult)
        = [](const char*, const char*, int, int, const bool*, bool) { return -1; };
    void (*callExternal)(CInstance* self, CInstance* other, int id, int argc, RValue* args, RValue* result)
        = [](CInstance*, CInstance*, int, int, RValue*, RValue*) {};
    void (*freeExternalLibrary)(const char* library) = [](const char*) {};
    // The index of the extension function of that name (the first package defining it wins); false
    // when none does.
    bool (*findExtensionFunction)(const char* name, int* extensionIndex) = [](const char*, int*) { return false; };
    // Runs extension function `extensionIndex` with counted copies of the arguments.
    void (*callExtensionFunction)(
        CInstance* self, CInstance* other, int extensionIndex, int argc, RValue* args, RValue* result)
        = [](CInstance*, CInstance*, int, int, RValue*, RValue*) {};
    // The package's option count, or -1 when no package has that exact name (null: -1).
    int (*extensionOptionCount)(const char* package) = [](const char*) { return -1; };
    const char* (*extensionOptionName)(const char* package, int option) = [](const char*, int) { return ""; };
    // The option's value (base64-decoded and read by its kind); left undefined when it has none.
    void (*extensionOptionValue)(const char* package, const char* option, RValue* out)
        = [](const char*, const char*, RValue*) {};
};

extern PlatformServices g_PlatformServices;
