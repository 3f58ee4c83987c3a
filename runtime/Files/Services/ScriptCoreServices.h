#pragma once
// Services of the script runtime core that the rest of the core reaches before they are built: the
// bytecode interpreter (its switches and the script call stack). Once the interpreter is built in
// the core it is called directly and these entries leave the record.

#include "Files/Services/ServiceRecord.h"

// The interpreter's switches that debug_event sets.
enum class InterpreterSwitch {
    // Every bytecode run and script call is logged.
    Trace,
    // Reading a variable that is not set gives undefined instead of a runtime error.
    BadReferencesIgnored,
    // The runtime error dialog first triggers a debugger break.
    BreakOnError,
};

struct ScriptCoreServices : ServiceRecord {
    void (*setInterpreterSwitch)(InterpreterSwitch which, bool on) = [](InterpreterSwitch, bool) {};
    // debug_get_callstack: the stack-trace frames, newest first.
    ServiceBuiltin debugGetCallstack = Services_NullBuiltin;
};

extern ScriptCoreServices g_ScriptCoreServices;
