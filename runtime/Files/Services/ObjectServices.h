#pragma once
// What values, objects and the collector ask of the layers above them (runtime/README.md): the
// calls this layer cannot make directly without including a higher one. Start-up fills the entries
// of the core (ObjectServices_Install); a part built later fills its own entries when it starts.

#include <cstdint>
#include <cstdio>

#include "Files/Services/ServiceRecord.h"

class CScriptRef;
struct GCGeneration;
struct json_object;

struct ObjectServices : ServiceRecord {
    // ---- The code layer ----
    // Reports a raised error (Error_Raise) when no reporter of its own is set: the runtime's error
    // report. Null service: the text goes to standard error.
    void (*reportError)(const char* text) = [](const char* text) { std::fprintf(stderr, "%s\n", text); };
    // A dispose method of the collector: whether the value can be called (a method value or a
    // function index), and the call on the object with no arguments. Null service: nothing is
    // callable and a call does nothing.
    bool (*isCallable)(const RValue* value) = [](const RValue*) { return false; };
    void (*callMethod)(WZObjectBase* self, const RValue* method) = [](WZObjectBase*, const RValue*) {};
    // A method (or accessor) whose function is interpreted code: the interpreter runs it with the
    // method's bound self (else self) and the arguments, into result. Null service: nothing runs.
    void (*runMethodCode)(
        WZObjectBase* self, WZObjectBase* other, RValue* result, CScriptRef* method, int argc, RValue* args)
        = [](WZObjectBase*, WZObjectBase*, RValue*, CScriptRef*, int, RValue*) {};

    // ---- The instances ----
    // The number an instance converts to: its id. Null service: -1.
    int32_t (*instanceId)(const WZObjectBase* instance) = [](const WZObjectBase*) { return -1; };

    // ---- The built-in families ----
    // The JSON module's conversion of a value (JSON_FromValue), for the members of Struct_ToJSON.
    // Null service: JSON null.
    json_object* (*jsonFromValue)(const RValue* value) = [](const RValue*) -> json_object* { return nullptr; };

    // ---- The window ----
    // Shows a message in the engine's top-most message box. Null service: standard error.
    void (*showMessage)(const char* text) = [](const char* text) { std::fprintf(stderr, "%s\n", text); };

    // ---- Parts built later ----
    // Marks, at the start of every collection step, what no trace from the roots reaches: the
    // runtime's own instances kept outside the room (the layer scripts' and the debugger's, added to
    // the extra roots with GCGeneration::AddExtraRoot) and the values C++ code holds. A part that
    // fills it calls the entry it replaces. Null service: nothing.
    void (*collectExtraRoots)(GCGeneration* record) = [](GCGeneration*) {};
    // Releases an instance's physics object when the instance leaves the collector's roots. Null
    // service: nothing.
    void (*releaseInstancePhysics)(WZObjectBase* instance) = [](WZObjectBase*) {};
};

extern ObjectServices g_ObjectServices;
