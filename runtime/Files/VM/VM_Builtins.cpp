#include "Files/VM/VM_Builtins.h"

#include <cstdio>

#include "Files/Code/Arguments.h"
#include "Files/Code/StackTrace.h"
#include "Files/VM/VM_Exec.h"
#include "Files/Value/Array.h"

void VM_DebugGetCallstack(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const int limit = argc > 0 ? WZGI32(args, 0) : 100;
    int count = 0;
    for (const StackTraceFrame* frame = g_StackTraceHead; frame != nullptr; frame = frame->previous)
        ++count;
    const int shown = count < limit ? count : (limit > 0 ? limit : 0);
    RefDynamicArrayOfRValue* array = Array_Create();
    Array_Grow(array, shown + 1);
    const StackTraceFrame* frame = g_StackTraceHead;
    for (int i = 0; i < shown; ++i, frame = frame->previous) {
        const char* name = frame->name != nullptr ? frame->name : "";
        if (frame->line < 0) {
            RValue::SetString(&array->items[i], name);
        } else {
            char text[1100];
            std::snprintf(text, sizeof text, "%s:%d", name, frame->line + 1);
            RValue::SetString(&array->items[i], text);
        }
    }
    result.FreeOwned();
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
}

void VM_SetSwitch(InterpreterSwitch which, bool on)
{
    switch (which) {
    case InterpreterSwitch::Trace:
        g_VMTrace = on;
        break;
    case InterpreterSwitch::BadReferencesIgnored:
        g_VMBadReferencesIgnored = on;
        break;
    case InterpreterSwitch::BreakOnError:
        break;
    }
}
