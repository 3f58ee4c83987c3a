#pragma once
// The alarm built-ins: the calling instance's alarms 0-11. Any other index reads -1 and is not
// written; a self that is not an instance (a struct running a method) has no alarms either.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define ALARM_BUILTINS(X)                                                                                              \
    X("alarm_set", 2, F_Alarm_Set)                                                                                     \
    X("alarm_get", 1, F_Alarm_Get)

ALARM_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the list above in its order; the miscellaneous family calls it in its place.
void Alarm_RegisterFunctions();
