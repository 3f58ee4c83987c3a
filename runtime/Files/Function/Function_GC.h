#pragma once
// The collector built-ins: ask for a collection, switch the per-frame collection, read and set the
// time budget of a frame's collection step, and read the statistics of the last collection.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define GC_BUILTINS(X)                                                                                                 \
    X("gc_collect", 0, F_GC_Collect)                                                                                   \
    X("gc_enable", 1, F_GC_Enable)                                                                                     \
    X("gc_is_enabled", 0, F_GC_IsEnabled)                                                                              \
    X("gc_get_stats", 0, F_GC_GetStats)                                                                                \
    X("gc_target_frame_time", 1, F_GC_TargetFrameTime)                                                                 \
    X("gc_get_target_frame_time", 1, F_GC_GetTargetFrameTime)

GC_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the list above in its order; the miscellaneous family calls it in its place.
void GC_RegisterFunctions();
