#pragma once
// The six container tables, the lock "DsMutex" and the nested-container cascade.
//
// A table is {slots, length, capacity}: slot i holds the container whose id is i, or null. Every id
// ever handed out is below the length, which never shrinks; a create takes the lowest null slot, so
// a destroyed id is reused at once. The tables own their containers.
//
// "DsMutex" guards the map and list tables against the threads that build asynchronous event maps.
// It is recursive and is created at start-up by DS_InitLock, before any thread can reach a container.

#include <cstdint>

#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_GCProxy.h"

class CDS_Map;
class CDS_List;
class CDS_Stack;
class CDS_Queue;
class CDS_Grid;
class CDS_Priority;

constexpr const char* DS_ERROR_NO_INDEX = "Data structure with index does not exist.";
constexpr int DS_TABLE_GROWTH = 16;

template <typename Container>
struct DsTable {
    Container** slots = nullptr;
    int32_t length = 0;
    int32_t capacity = 0;

    bool Valid(int id) const { return id >= 0 && id < length && slots[id] != nullptr; }
    Container* Get(int id) const { return Valid(id) ? slots[id] : nullptr; }

    // The lowest null slot, else a new one at the end (the slot array grows by 16 entries).
    int AllocSlot()
    {
        for (int i = 0; i < length; ++i)
            if (slots[i] == nullptr)
                return i;
        if (length >= capacity) {
            void* block = slots;
            MemoryManager_ReallocPtr(&block, sizeof(Container*) * (length + DS_TABLE_GROWTH), __FILE__, __LINE__);
            slots = static_cast<Container**>(block);
            capacity = length + DS_TABLE_GROWTH;
        }
        return length++;
    }

    int Add(Container* container)
    {
        int id = AllocSlot();
        slots[id] = container;
        return id;
    }

    // Empties the slot first, so a cascade that reaches the same id again finds nothing, then deletes.
    void Destroy(int id)
    {
        // Deleting through an incomplete type would skip the container's destructor.
        static_assert(sizeof(Container) > 0, "include the container's header before destroying one");
        Container* container = slots[id];
        slots[id] = nullptr;
        delete container;
    }

    // Live count, highest live id (-1 when none) and length.
    int Census(int* maxId, int* tableLength) const
    {
        int live = 0;
        *maxId = -1;
        for (int i = 0; i < length; ++i) {
            if (slots[i] == nullptr)
                continue;
            ++live;
            *maxId = i;
        }
        *tableLength = length;
        return live;
    }
};

extern DsTable<CDS_Map> g_DsMaps;
extern DsTable<CDS_List> g_DsLists;
extern DsTable<CDS_Stack> g_DsStacks;
extern DsTable<CDS_Queue> g_DsQueues;
extern DsTable<CDS_Grid> g_DsGrids;
extern DsTable<CDS_Priority> g_DsPriorities;

// ---- "DsMutex" ----
// Creates the lock; start-up calls it (through DS_InitFunctions) before any other thread runs.
void DS_InitLock();
void DS_Lock();
void DS_Unlock();

class DsLockGuard {
public:
    DsLockGuard() { DS_Lock(); }
    ~DsLockGuard() { DS_Unlock(); }
    DsLockGuard(const DsLockGuard&) = delete;
    DsLockGuard& operator=(const DsLockGuard&) = delete;
};

// ---- Services of the tables ----
int DsList_AllocSlot();
int DsMap_AllocSlot();
CDS_Grid** DsGrid_GetTable(int* length);
CDS_Priority** DsPriority_GetTable(int* length);
CDS_Queue** DsQueue_GetTable(int* length);
CDS_Stack** DsStack_GetTable(int* length);
int DsMap_Census(int* maxId, int* length);
int DsList_Census(int* maxId, int* length);
int DsStack_Census(int* maxId, int* length);
int DsQueue_Census(int* maxId, int* length);
int DsGrid_Census(int* maxId, int* length);
int DsPriority_Census(int* maxId, int* length);

// ---- Nested containers ----
// When the value carries a nested mark and names a live container that is not being cleared, that
// container is taken out of its table and deleted (its own Clear cascades further).
void DS_DestroyNested(const RValue* value);

// Destroys every container of every kind (game end) and sets async_load to -1.
void DS_FreeAll();

// The ids of the map and event data an asynchronous event is dispatched with (-1 outside), read by
// async_load and event_data.
struct AsyncMapIds {
    int32_t asyncLoad = -1;
    int32_t eventData = -1;
};
extern AsyncMapIds Async_CurrentMapIds;
