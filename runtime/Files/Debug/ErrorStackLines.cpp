// The stack lines of error reports, read from the compiled code's stack-trace chain.

#include <cstdio>

#include "Files/Code/StackTrace.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Frames.h"
#include "Files/Value/String.h"

// Walks the chain twice, first to count and then to fill, so the array is allocated once at its
// exact size. The count is written before the empty-chain return, so it is 0 whenever the result
// is null.
char** StackTrace_CollectLines(int* count)
{
    int frames = 0;
    for (const StackTraceFrame* frame = g_StackTraceHead; frame != nullptr; frame = frame->previous)
        ++frames;
    *count = frames;
    if (frames == 0)
        return nullptr;

    auto** lines = static_cast<char**>(Mem_Alloc(sizeof(char*) * frames));
    int index = 0;
    for (const StackTraceFrame* frame = g_StackTraceHead; frame != nullptr; frame = frame->previous, ++index) {
        const char* name = frame->name != nullptr ? frame->name : "";
        if (frame->line < 0) {
            lines[index] = String_Duplicate(name);
            continue;
        }
        const int size = snprintf(nullptr, 0, "%s (line %d)", name, frame->line) + 1;
        lines[index] = static_cast<char*>(Mem_Alloc(size));
        snprintf(lines[index], size, "%s (line %d)", name, frame->line);
    }
    return lines;
}

const char* StackTrace_InnermostName()
{
    // An innermost frame without a name counts like an empty chain here; the frames before it are
    // not searched.
    if (g_StackTraceHead != nullptr && g_StackTraceHead->name != nullptr)
        return g_StackTraceHead->name;
    return g_VMCurrentRun != nullptr ? VM_RunningName(g_VMCurrentRun) : "unknown";
}
