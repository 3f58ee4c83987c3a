#pragma once
// Per-kind pools of freed objects (kinds 0, 2 and 4 are recycled) and the lists on which the
// collector thread returns pooled objects until the main thread splices them into the pools.

#include <cstdint>

class WZObjectBase;
struct GCDeferredList;

struct ObjectPoolList {
    WZObjectBase* head = nullptr;
    WZObjectBase* tail = nullptr;
};

extern ObjectPoolList g_ObjectPools[];
extern ObjectPoolList g_ObjectPoolsReturned[];
// Filled by the collector thread during a batch, emptied by the main thread between batches.
extern GCDeferredList g_GCDeferred;

bool ObjectPools_IsPooledKind(int32_t objectKind);
// Main thread: puts the object at the head of its kind's pool.
void ObjectPools_Push(WZObjectBase* object);
// Collector thread: puts the object at the head of its kind's returned list.
void ObjectPools_PushReturned(WZObjectBase* object);
void ObjectPools_SpliceReturned();
