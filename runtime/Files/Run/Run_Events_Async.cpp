// The asynchronous pass: queued method calls, HTTP results and the asynchronous buffer requests,
// each result delivered as an asynchronous "other" event with its map as async_load.

#include "Files/Buffer/Buffer_Async.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/Object/Event.h"
#include "Files/Run/Run_Events.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/PlatformServices.h"
#include "Host/Mutex.h"

namespace {
Mutex* s_httpMutex = nullptr;
}  // namespace

Mutex& Run_HttpMutex()
{
    if (s_httpMutex == nullptr)
        s_httpMutex = Mutex::Init("HttpMutex");
    return *s_httpMutex;
}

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

void Run_AsyncDispatchMap(int subtype, int map)
{
    const int32_t outer = Async_CurrentMapIds.asyncLoad;
    Async_CurrentMapIds.asyncLoad = map;
    // The map goes whatever the event does, an unwinding script exception included.
    struct Restore {
        int32_t outer;
        int map;
        ~Restore()
        {
            Async_CurrentMapIds.asyncLoad = outer;
            DsMap_Destroy(map);
        }
    } restore{outer, map};
    Run_AsyncDispatch(subtype);
}

void Run_AsyncEvents()
{
    ScopedLock<Mutex> http(Run_HttpMutex());
    DsLockGuard containers;
    g_PlatformServices.queuedMethodCalls();
    g_PlatformServices.httpResults();
    BufferAsync_ProcessRequests(Run_AsyncDispatchMap);
}
