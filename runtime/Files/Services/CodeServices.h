#pragma once
// What the code layer (scripts, the compiled-code interface, error reports; runtime/README.md) asks
// of the layers above it. Start-up fills the entries whose providers exist (CodeServices_Install);
// the others keep their null services until their parts are built.

#include "Files/Services/ServiceRecord.h"

struct ErrorEventContext;
struct WithTargets;

struct CodeServices : ServiceRecord {
    // Where the running code comes from, for the header of error reports: the running event, time
    // line, room creation code or shader compilation. Null service: false, no header.
    bool (*errorEventContext)(ErrorEventContext* out) = [](ErrorEventContext*) { return false; };
    // A finished error report ends the game: the pending room change becomes the end after an error
    // and the main window's quit is posted. Null service: nothing.
    void (*endGame)() = [] {};
    // The name of the object with the index, for the names of collision events. Null service: null.
    const char* (*objectName)(int objectIndex) = [](int) -> const char* { return nullptr; };
    // Whether a game end has been asked for: the global initialisation code stops then. Null service:
    // false.
    bool (*gameEndRequested)() = [] { return false; };
    // The main loop's run flag: the game is running. The interpreter paces its debugger polls only
    // then. Null service: false.
    bool (*gameRunning)() = [] { return false; };
    // Adds the live instances a with-statement's target code designates (-3 all, an object index with
    // its descendants, an instance id) in collection order. Null service: none.
    void (*collectWithTargets)(int targetCode, WithTargets* targets) = [](int, WithTargets*) {};

    // ---- The interpreter's variable access (the world's variable operations) ----
    // The running frame's self and statics, for the variable access of the world. Null service: nothing.
    void (*setInterpreterFrame)(WZObjectBase* self, WZObjectBase* statics) = [](WZObjectBase*, WZObjectBase*) {};
    // Variable `id` (element `index`) of an object, with the for-writing and grow flags. Null service:
    // false, nothing read.
    bool (*variableGet)(WZObjectBase* object, int id, int index, RValue* out, bool forWrite, bool grow)
        = [](WZObjectBase*, int, int, RValue*, bool, bool) { return false; };
    // Stores into an object's variable. Null service: false.
    bool (*variableSet)(WZObjectBase* object, int id, int index, const RValue* value)
        = [](WZObjectBase*, int, int, const RValue*) { return false; };
    // Global slot access. Null service: false / nothing.
    bool (*globalGet)(int slot, int index, RValue* out, bool forWrite, bool grow)
        = [](int, int, RValue*, bool, bool) { return false; };
    void (*globalSet)(int slot, int index, const RValue* value) = [](int, int, const RValue*) {};
    // Whether a variable id is marked global. Null service: false.
    bool (*isGlobalVariable)(int id) = [](int) { return false; };
    // The quiet read by target id (object index, instance id, -3); the checked write by target id.
    // Null service: false.
    bool (*targetGet)(int target, int id, int index, RValue* out, bool forWrite, bool grow)
        = [](int, int, int, RValue*, bool, bool) { return false; };
    bool (*targetSet)(int target, int id, int index, const RValue* value)
        = [](int, int, int, const RValue*) { return false; };
    // The first object a target gives (deactivated instances excluded). Null service: null.
    WZObjectBase* (*instanceByTarget)(WZObjectBase* self, WZObjectBase* other, int target)
        = [](WZObjectBase*, WZObjectBase*, int) -> WZObjectBase* { return nullptr; };
    // Names a target's first object for messages. Null service: "<unknown_object>".
    const char* (*targetName)(int target, WZObjectBase* self, WZObjectBase* other)
        = [](int, WZObjectBase*, WZObjectBase*) { return "<unknown_object>"; };
    // Set by the quiet reads when no instance was found. Null service: false.
    bool (*instanceNotFound)() = [] { return false; };
    // Handles the window's pending messages, so that long interpreter loops keep it answering. Null
    // service: nothing.
    void (*processMessages)() = [] {};
};

extern CodeServices g_CodeServices;
