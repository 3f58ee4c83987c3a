#pragma once
// What values, objects and the collector ask of the layers above them (runtime/README.md): the
// calls this layer cannot make directly without including a higher one. Start-up fills the record
// in one place (CoreServices_Install); later parts fill their own entries when they start. Until
// then each entry is its null service, which does what the comment says, so callers never test for
// null.

#include <cstdint>

struct GCGeneration;
struct RValue;
class WZObjectBase;
struct json_object;

struct ObjectServices {
    // ---- The code layer ----
    // Reports a raised error (Error_Raise) when no reporter of its own is set: the runtime's error
    // report. Null service: the text goes to standard error.
    void (*reportError)(const char* text);
    // A dispose method of the collector: whether the value can be called (a method value or a
    // function index), and the call on the object with no arguments. Null service: nothing is
    // callable and a call does nothing.
    bool (*isCallable)(const RValue* value);
    void (*callMethod)(WZObjectBase* self, const RValue* method);

    // ---- The instances ----
    // The number an instance converts to: its id. Null service: -1.
    int32_t (*instanceId)(const WZObjectBase* instance);

    // ---- The built-in families ----
    // The JSON module's conversion of a value (JSON_FromValue), for the members of Struct_ToJSON.
    // Null service: JSON null.
    json_object* (*jsonFromValue)(const RValue* value);

    // ---- The window ----
    // Shows a message in the engine's top-most message box. Null service: standard error.
    void (*showMessage)(const char* text);

    // ---- Parts built later ----
    // Adds the runtime's own instances kept outside the room (the layer scripts' and the debugger's
    // instance) to a collection's extra roots (GCGeneration::AddExtraRoot). Null service: none.
    void (*collectExtraRoots)(GCGeneration* record);
    // Releases an instance's physics object when the instance leaves the collector's roots. Null
    // service: nothing.
    void (*releaseInstancePhysics)(WZObjectBase* instance);
};

extern ObjectServices g_ObjectServices;

// Every entry its null service (the start state; tests restore it).
ObjectServices ObjectServices_Null();
