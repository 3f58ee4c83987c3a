#include "Files/Base/GCThread.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

#include "Files/Base/GC.h"
#include "Files/Base/GCBatch.h"
#include "Files/Base/GCState.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Base/ObjectPools.h"
#include "Files/Base/ObjectVariableMap.h"
#include "Files/Base/ValuePool.h"
#include "Host/Thread.h"
#include "Host/Timing.h"

namespace {
constexpr int64_t MAX_WAKE_INTERVAL = 40000;
constexpr double SLEEP_CAP = 0.7;
constexpr double SLEEP_SMOOTHING = 0.02;

// The sweep fills one batch on the main thread while the thread frees the other, handed over.
GCBatch s_filling;
GCBatch s_handedOver;
std::atomic<uint32_t> s_requested{0};
std::atomic<uint32_t> s_completed{0};
// Moved on at each hand-over and at the stop request: an idle thread sleeps on it.
std::atomic<uint32_t> s_wakeups{0};
std::atomic<int> s_gameSpeed{30};
std::atomic<int64_t> s_collectionTime{0};
Thread* s_thread = nullptr;

// The objects of a batch lie scattered in memory, and releasing one reads the object, then its
// variable map's header, then the map's entries: each is fetched into the cache some places ahead,
// once what leads to it has arrived.
constexpr int FETCH_OBJECT_AHEAD = 12;
constexpr int FETCH_MAP_AHEAD = 8;
constexpr int FETCH_ENTRIES_AHEAD = 4;

void ReleaseRun(WZObjectBase* const* objects, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i + FETCH_OBJECT_AHEAD < count) {
            __builtin_prefetch(objects[i + FETCH_OBJECT_AHEAD]);
            __builtin_prefetch(&objects[i + FETCH_OBJECT_AHEAD]->variables);
        }
        if (i + FETCH_MAP_AHEAD < count)
            __builtin_prefetch(objects[i + FETCH_MAP_AHEAD]->variables);
        if (i + FETCH_ENTRIES_AHEAD < count && objects[i + FETCH_ENTRIES_AHEAD]->variables != nullptr)
            objects[i + FETCH_ENTRIES_AHEAD]->variables->Prefetch();
        GC_FreeObjectOnGCThread(objects[i]);
    }
}

// Deletes the arrays no value still to be released points into, and keeps the rest in order.
void DeleteReleasableArrays()
{
    GCDeferredList& deferred = g_GCDeferred;
    const int releasable = deferred.releasableArrayCount;
    for (int i = 0; i < releasable; ++i)
        delete deferred.arraysToDelete[i];
    std::copy(
        deferred.arraysToDelete + releasable, deferred.arraysToDelete + deferred.arrayCount, deferred.arraysToDelete);
    deferred.arrayCount -= releasable;
    deferred.releasableArrayCount = 0;
}

// Frees one handed-over batch; runs on the GC thread (or in place when no thread runs).
void ReleaseBatch()
{
    DeleteReleasableArrays();
    s_handedOver.ForEachRun(ReleaseRun);
    s_completed.fetch_add(1);
}

void WakeThread()
{
    s_wakeups.fetch_add(1);
    s_wakeups.notify_one();
}

// After a pass that found nothing to free, nothing changes until a batch is handed over or the thread
// is told to stop: it sleeps until then instead of waking at the frame rate for nothing. The counter
// is read before the checks, so a hand-over between them ends the wait at once.
void WaitForWork(const Thread* thread)
{
    const uint32_t seen = s_wakeups.load();
    if (s_requested.load() == s_completed.load() && !thread->stopRequested.load())
        s_wakeups.wait(seen);
}

int GC_Thread(Thread* thread)
{
    bool waking = false;
    int64_t previous = 0;
    int64_t sleep = 0;
    for (bool firstPass = true; !thread->stopRequested.load(); firstPass = false) {
        int64_t passStart = Timing_Time();
        int64_t wake = 0;
        bool waiting = s_requested.load() != s_completed.load();
        if (!firstPass) {
            int64_t frameTime = 1000000 / std::max(s_gameSpeed.load(), 1);
            int64_t interval = std::min(frameTime, waiting ? passStart - previous : frameTime);
            wake = passStart + std::min(interval, MAX_WAKE_INTERVAL);
        }
        previous = passStart;
        if (waiting)
            ReleaseBatch();
        if (firstPass)
            continue;
        int64_t now = Timing_Time();
        s_collectionTime.store(now - passStart);
        int64_t remaining = wake - now;
        if (!waking)
            sleep = 0;
        else if (sleep > remaining * SLEEP_CAP)
            sleep = static_cast<int64_t>(remaining * SLEEP_CAP);
        else
            sleep += static_cast<int64_t>((remaining - sleep) * SLEEP_SMOOTHING);
        waking = true;
        sleep = std::max<int64_t>(sleep, 0);
        if (waiting)
            Timing_Sleep(sleep, false);
        else
            WaitForWork(thread);
    }
    return 0;
}

bool ThreadRunning() { return s_thread != nullptr && s_thread->running.load(); }
}  // namespace

void GC_StartThread()
{
    if (s_thread != nullptr)
        return;
    s_thread = new Thread();
    s_thread->Start(GC_Thread, nullptr, "GC Thread", ThreadPriority_Normal);
}

void GC_StopThread()
{
    if (s_thread == nullptr)
        return;
    GC_WaitForThread();
    s_thread->stopRequested.store(true);
    WakeThread();
    s_thread->Join();
    delete s_thread;
    s_thread = nullptr;
    // The thread deletes queued arrays at its next batch; there is none now.
    GC_DeleteQueuedArrays();
}

bool GC_ThreadBusy() { return s_requested.load() != s_completed.load(); }

void GC_WaitForThread()
{
    while (GC_ThreadBusy()) {
        if (!ThreadRunning())
            ReleaseBatch();
        else
            Timing_Sleep(50, false);
    }
    GC_ProcessDeferred();
}

void GC_AppendToBatch(WZObjectBase* object) { s_filling.Append(object); }

bool GC_BatchPending() { return s_filling.Count() > 0; }

void GC_HandOverBatch()
{
    if (s_filling.Count() == 0) {
        s_collectionTime.store(0);
        return;
    }
    // The thread deletes the releasable arrays before its next batch: the deferred values that point
    // into them must be processed first.
    GC_ProcessDeferred();
    std::swap(s_filling, s_handedOver);
    s_requested.fetch_add(1);
    if (!ThreadRunning())
        ReleaseBatch();
    else
        WakeThread();
}

void GC_ProcessDeferred()
{
    ObjectPools_SpliceReturned();
    GCDeferredList& deferred = g_GCDeferred;
    for (int i = deferred.count - 1; i >= 0; --i) {
        RValue* value = deferred.entries[i].value;
        uint32_t kind = value->Kind();
        if (kind == VALUE_ARRAY || kind == VALUE_STRING)
            value->Free();
        else
            std::fputs("Invalid rval found in decref list\n", stderr);
        value->kind = VALUE_UNSET;
        if (deferred.entries[i].isPoolSlot)
            deferred.ChainSlot(value);
    }
    deferred.count = 0;
    ValuePool_SpliceReturned(deferred.slotChainHead, deferred.slotChainTail);
    deferred.slotChainHead = deferred.slotChainTail = nullptr;
    s_handedOver.Clear();
    // A sweep hands its parts over one by one: an array released in an early part may be held by an
    // object of a later one, so only once the sweep is over may the thread delete its arrays.
    if (!g_GC.sweep.inProgress)
        deferred.releasableArrayCount = deferred.arrayCount;
}

void GC_DeleteQueuedArrays()
{
    GCDeferredList& deferred = g_GCDeferred;
    for (int i = deferred.arrayCount - 1; i >= 0; --i) {
        if (deferred.arraysToDelete[i] == nullptr)
            std::fputs("NULL array found in free list\n", stderr);
        else
            delete deferred.arraysToDelete[i];
    }
    deferred.arrayCount = 0;
    deferred.releasableArrayCount = 0;
}

void GC_SetGameSpeed(int framesPerSecond) { s_gameSpeed.store(framesPerSecond); }

int64_t GC_GetCollectionTime() { return s_collectionTime.load(); }

void GC_SetMultithreaded(bool multithreaded) { g_GC.multithreaded = multithreaded; }
