#pragma once
// What the interpreter offers the built-in families: debug_get_callstack and its switches.

#include "Files/Services/ScriptCoreServices.h"

// debug_get_callstack([limit]): the stack-trace frames, newest first ("name" for a frame without a
// line, else "name:line" counting from 1), at most limit (100 without an argument), then the real 0.
void VM_DebugGetCallstack(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// debug_event's switches of the interpreter.
void VM_SetSwitch(InterpreterSwitch which, bool on);
