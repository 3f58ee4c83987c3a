#pragma once
// The stack trace of compiled code: one frame per running compiled function, on that function's own
// stack, linked innermost first from the global head. Error reports walk it for their stack lines.
// Main thread only.

#include <cstdint>

struct StackTraceFrame {
    StackTraceFrame* previous;
    const char* name;  // the function's internal name
    int32_t line;      // updated before each statement; negative when unknown
};

extern StackTraceFrame* g_StackTraceHead;

inline void StackTrace_Push(StackTraceFrame* frame, const char* name, int line)
{
    frame->previous = g_StackTraceHead;
    frame->name = name;
    frame->line = line;
    g_StackTraceHead = frame;
}

inline void StackTrace_Pop(StackTraceFrame* frame) { g_StackTraceHead = frame->previous; }
