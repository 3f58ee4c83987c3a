/*
 * Holds the six container tables and the lock, and destroys containers that are named by values
 * inside other containers. A container being deleted hands its marked values to DS_DestroyNested,
 * which queues them and works through the queue in a loop, so the depth of nesting does not become
 * depth of calls. DS_InitLock must run before DS_Lock, which uses the mutex without testing it.
 */
#include "Files/DS/DS_Tables.h"

#include <optional>
#include <vector>

#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Priority.h"
#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Stack.h"
#include "Files/DS/DS_Value.h"
#include "Host/Mutex.h"

DsTable<CDS_Map> g_DsMaps;
DsTable<CDS_List> g_DsLists;
DsTable<CDS_Stack> g_DsStacks;
DsTable<CDS_Queue> g_DsQueues;
DsTable<CDS_Grid> g_DsGrids;
DsTable<CDS_Priority> g_DsPriorities;
AsyncMapIds Async_CurrentMapIds;

namespace {

Mutex* s_dsMutex = nullptr;

template <typename Container>
void DestroyAll(DsTable<Container>& table)
{
    // The slot is tested just before each destruction, because destroying an earlier container may
    // already have emptied a later slot.
    for (int i = 0; i < table.length; ++i)
        if (table.slots[i] != nullptr)
            table.Destroy(i);
}

}  // namespace

// ---- "DsMutex" ----

void DS_InitLock()
{
    if (s_dsMutex == nullptr)
        s_dsMutex = Mutex::Init("DsMutex");
}

void DS_Lock() { s_dsMutex->Lock(); }

void DS_Unlock() { s_dsMutex->Unlock(); }

// ---- Services ----

int DsList_AllocSlot() { return g_DsLists.AllocSlot(); }

int DsMap_AllocSlot()
{
    DsLockGuard hold;
    return g_DsMaps.AllocSlot();
}

// Hands out the table's own slot array, not a copy. Creating another grid may reallocate it, so
// pointer and length hold only until then.
CDS_Grid** DsGrid_GetTable(int* length)
{
    *length = g_DsGrids.length;
    return g_DsGrids.slots;
}

CDS_Priority** DsPriority_GetTable(int* length)
{
    *length = g_DsPriorities.length;
    return g_DsPriorities.slots;
}

CDS_Queue** DsQueue_GetTable(int* length)
{
    *length = g_DsQueues.length;
    return g_DsQueues.slots;
}

CDS_Stack** DsStack_GetTable(int* length)
{
    *length = g_DsStacks.length;
    return g_DsStacks.slots;
}

int DsMap_Census(int* maxId, int* length) { return g_DsMaps.Census(maxId, length); }
int DsList_Census(int* maxId, int* length) { return g_DsLists.Census(maxId, length); }
int DsStack_Census(int* maxId, int* length) { return g_DsStacks.Census(maxId, length); }
int DsQueue_Census(int* maxId, int* length) { return g_DsQueues.Census(maxId, length); }
int DsGrid_Census(int* maxId, int* length) { return g_DsGrids.Census(maxId, length); }
int DsPriority_Census(int* maxId, int* length) { return g_DsPriorities.Census(maxId, length); }

// ---- Nested containers ----

void DS_DestroyNested(const RValue* value)
{
    // Without a mark the value is plain data: the number 3 does not destroy list 3.
    if ((value->kind & DS_MARKS) == 0)
        return;
    // Containers nested deep would destroy each other a stack frame a level: the first call takes
    // the containers that destroying others names, one after another, until none is left.
    struct Nested {
        bool map;
        int id;
    };
    // Each thread has its own queue and flag, so one thread's drain never takes over work queued
    // by another.
    thread_local std::vector<Nested> pending;
    thread_local bool draining = false;
    pending.push_back({(value->kind & DS_MARK_MAP) != 0, value->ToInt32()});
    // This call came from a destruction in the loop below, which will reach the new entry once
    // that destruction returns.
    if (draining)
        return;
    draining = true;
    // Should a destruction throw, the next call starts afresh.
    struct Done {
        ~Done()
        {
            pending.clear();
            draining = false;
        }
    } done;
    while (!pending.empty()) {
        // Taken by value and popped first, since the destruction may push entries and move the
        // vector's storage.
        const Nested next = pending.back();
        pending.pop_back();
        if (next.map) {
            CDS_Map* map = g_DsMaps.Get(next.id);
            // An id queued twice finds an empty slot the second time. A container that is still
            // clearing is skipped, as deleting it would pull it from under its own Clear.
            if (map != nullptr && !map->clearing)
                g_DsMaps.Destroy(next.id);
        } else {
            CDS_List* list = g_DsLists.Get(next.id);
            if (list != nullptr && !list->clearing)
                g_DsLists.Destroy(next.id);
        }
    }
}

void DS_FreeAll()
{
    // The shutdown also runs after a start-up that never created the lock; no other thread can
    // reach a container then.
    std::optional<DsLockGuard> hold;
    if (s_dsMutex != nullptr)
        hold.emplace();
    // The guard, if taken, is held to the end of the function, across all six tables. Lists that a
    // map destroys along the way are found as null slots by the next call.
    DestroyAll(g_DsMaps);
    DestroyAll(g_DsLists);
    DestroyAll(g_DsStacks);
    DestroyAll(g_DsQueues);
    DestroyAll(g_DsGrids);
    DestroyAll(g_DsPriorities);
    Async_CurrentMapIds.asyncLoad = -1;
}
