#pragma once
// The time-source built-ins ("Time.." family): create, configure, control, query and destroy time
// sources by id, the one-call timer call_later with call_cancel, and a tempo conversion.
//
// The time_source_* functions find ids under the real-time root (id 0) and then the game-time root
// (id 1), the roots included; call_cancel looks only under the call-later root. An id that is not
// found writes "Error: Index %d does not correspond to an existing time source\n" on the debug
// console and does nothing else: getters answer undefined, creators -1.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// In registration order.
#define TIME_BUILTINS(X)                                                                                               \
    X("time_source_create", -1, F_TimeSource_Create)                                                                   \
    X("time_source_destroy", -1, F_TimeSource_Destroy)                                                                 \
    X("time_source_start", 1, F_TimeSource_Start)                                                                      \
    X("time_source_stop", 1, F_TimeSource_Stop)                                                                        \
    X("time_source_pause", 1, F_TimeSource_Pause)                                                                      \
    X("time_source_resume", 1, F_TimeSource_Resume)                                                                    \
    X("time_source_reset", 1, F_TimeSource_Reset)                                                                      \
    X("time_source_reconfigure", -1, F_TimeSource_Reconfigure)                                                         \
    X("time_source_get_period", 1, F_TimeSource_GetPeriod)                                                             \
    X("time_source_get_reps_completed", 1, F_TimeSource_GetRepsCompleted)                                              \
    X("time_source_get_reps_remaining", 1, F_TimeSource_GetRepsRemaining)                                              \
    X("time_source_get_units", 1, F_TimeSource_GetUnits)                                                               \
    X("time_source_get_time_remaining", 1, F_TimeSource_GetTimeRemaining)                                              \
    X("time_source_get_state", 1, F_TimeSource_GetState)                                                               \
    X("time_source_get_parent", 1, F_TimeSource_GetParent)                                                             \
    X("time_source_get_children", 1, F_TimeSource_GetChildren)                                                         \
    X("time_source_exists", 1, F_TimeSource_Exists)                                                                    \
    X("time_seconds_to_bpm", 1, F_Time_SecondsToBpm)                                                                   \
    X("time_bpm_to_seconds", 1, F_Time_SecondsToBpm)                                                                   \
    X("call_later", -1, F_Call_Later)                                                                                  \
    X("call_cancel", 1, F_Call_Cancel)

TIME_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the family in its order.
void Time_InitFunctions();
