// The asynchronous pass: queued method calls, then the request list (HTTP results, dialogs, buffer
// requests, posted maps), each result delivered as an asynchronous "other" event with its map as
// async_load.

#include "Files/DS/DS_Tables.h"
#include "Files/IO/Async_Request.h"
#include "Files/Object/Event.h"
#include "Files/Run/Run_Events.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/PlatformServices.h"
#include "Host/Mutex.h"

int Run_AsyncDispatch(int subtype)
{
    if (subtype < OTHER_ASYNC_FIRST || subtype > OTHER_ASYNC_LAST || subtype == DRAW_RESIZE)
        return subtype - OTHER_ASYNC_FIRST;
    g_AnimationServices.sequenceRoomEvent(EVENT_OTHER, subtype);
    Event_PassForObjects(EVENT_OTHER, subtype, [subtype](CInstance* instance) {
        Event_PerformUnfiltered(instance, instance, instance->object_index, EVENT_OTHER, subtype);
    });
    return subtype - OTHER_ASYNC_FIRST;
}

void Run_AsyncEvents()
{
    ScopedLock<Mutex> http(Async_HttpMutex());
    DsLockGuard containers;
    g_PlatformServices.queuedMethodCalls();
    Async_ProcessRequests([](int subtype) { Run_AsyncDispatch(subtype); });
}
