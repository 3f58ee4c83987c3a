/*
 * Turns the event built-ins into calls of the event dispatcher. Those that run self's own handlers
 * go through PerformOnSelf, which refuses a self that is not an instance; the inherited and object
 * forms name the object whose handler runs and call PerformEvent directly. The asynchronous form
 * only queues a map and a subtype for a later pass.
 */
#include "Files/WorldFunction/Function_Event.h"

#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/IO/Async_Request.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Value/Error.h"

namespace {
constexpr int USER_EVENT_FIRST_SUBTYPE = 10;
constexpr const char* NON_INSTANCE_MESSAGE = "Attempt to dispatch event on non-instance object";

// Self's own object's handler. Compiled code may run with a struct as self, which has no object.
void PerformOnSelf(CInstance* self, CInstance* other, int type, int subtype)
{
    if (self != nullptr && Instance_AsObject(self)->objectKind != OBJECT_KIND_INSTANCE) {
        Error_Raise("%s", NON_INSTANCE_MESSAGE);
        return;
    }
    Event_Perform(self, other, type, subtype);
}
}  // namespace

void Event_Inherited(CInstance* self, CInstance* other)
{
    // The climb starts from the object whose handler is running, not from self's object. With
    // parents 0 <- 1 <- 2, a handler of 1 running on an instance of 2 must go on to 0; starting
    // from self's object would select 1 again.
    const CObject* running = Object_GetDefinition(g_EventContext.object);
    if (running == nullptr) {
        Error_Raise("%s", NON_INSTANCE_MESSAGE);
        return;
    }
    PerformEvent(self, other, running->parentIndex, g_EventContext.type, g_EventContext.number);
}

void F_Event_Inherited(RValue&, CInstance* self, CInstance* other, int, RValue*) { Event_Inherited(self, other); }

void F_Event_Perform(RValue&, CInstance* self, CInstance* other, int, RValue* args)
{
    const int type = WZGI32(args, 0);
    const int subtype = WZGI32(args, 1);
    PerformOnSelf(self, other, type, subtype);
}

void F_Event_PerformAsync(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int subtype = WZGI32(args, 0);
    const int map = WZGI32(args, 1);
    Async_QueueMapEvent(map, subtype);
}

void F_Event_User(RValue&, CInstance* self, CInstance* other, int, RValue* args)
{
    // An argument of 3 dispatches subtype 13.
    PerformOnSelf(self, other, EVENT_OTHER, USER_EVENT_FIRST_SUBTYPE + WZGI32(args, 0));
}

void F_Event_PerformObject(RValue&, CInstance* self, CInstance* other, int, RValue* args)
{
    const int32_t object = WZGI32(args, 0);
    const int type = WZGI32(args, 1);
    const int subtype = WZGI32(args, 2);
    PerformEvent(self, other, object, type, subtype);
}

void Event_RegisterFunctions()
{
#define EVENT_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    EVENT_BUILTINS(EVENT_REGISTER_BUILTIN)
#undef EVENT_REGISTER_BUILTIN
}
