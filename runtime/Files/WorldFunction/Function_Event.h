#pragma once
// The event built-ins: run an object's event on the calling instance (self, with the caller's other as
// other), the parent's handler of the running event, user events and asynchronous events.
// User event n is subtype 10 + n of the "other" event type 7.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define EVENT_BUILTINS(X)                                                                                              \
    X("event_inherited", 0, F_Event_Inherited)                                                                         \
    X("event_perform", 2, F_Event_Perform)                                                                             \
    X("event_perform_async", 2, F_Event_PerformAsync)                                                                  \
    X("event_user", 1, F_Event_User)                                                                                   \
    X("event_perform_object", 3, F_Event_PerformObject)

EVENT_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the list above in its order; the miscellaneous family calls it in its place.
void Event_RegisterFunctions();

// event_inherited for compiled scripts: the handler of the running event's object's parent, for the
// running event's type and number; "Attempt to dispatch event on non-instance object" when the running
// event's object does not exist.
void Event_Inherited(CInstance* self, CInstance* other);
