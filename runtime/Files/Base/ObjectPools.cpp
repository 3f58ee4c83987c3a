/*
 * Recycles objects by kind and builds new ones. WZObjectBase_Alloc takes the head of a kind's pool
 * when there is one, sets the object up again and registers it with the collector; pushed objects
 * come back to the head. Objects freed on the collector thread wait on a second set of lists until
 * ObjectPools_SpliceReturned moves them over.
 */
#include "Files/Base/ObjectPools.h"

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Base/ObjectStruct.h"

ObjectPoolList g_ObjectPools[OBJECT_KIND_COUNT];
ObjectPoolList g_ObjectPoolsReturned[OBJECT_KIND_COUNT];

bool ObjectPools_IsPooledKind(int32_t objectKind)
{
    return objectKind == OBJECT_KIND_STRUCT || objectKind == OBJECT_KIND_ACCESSOR_PAIR
        || objectKind == OBJECT_KIND_PROPERTY;
}

namespace {
// The first object of an empty list becomes its tail too, which the splice depends on.
void PushFront(ObjectPoolList& list, WZObjectBase* object)
{
    object->poolPrevious = nullptr;
    object->poolNext = list.head;
    if (list.head != nullptr)
        list.head->poolPrevious = object;
    else
        list.tail = object;
    list.head = object;
}
}  // namespace

void ObjectPools_Push(WZObjectBase* object) { PushFront(g_ObjectPools[object->objectKind], object); }

void ObjectPools_PushReturned(WZObjectBase* object) { PushFront(g_ObjectPoolsReturned[object->objectKind], object); }

// Joins each returned list in front of its pool without walking either: returned A, B and pool C
// give A, B, C. No lock is taken, so the collector thread must not push meanwhile.
void ObjectPools_SpliceReturned()
{
    for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind) {
        ObjectPoolList& returned = g_ObjectPoolsReturned[kind];
        if (returned.head == nullptr)
            continue;
        ObjectPoolList& pool = g_ObjectPools[kind];
        returned.tail->poolNext = pool.head;
        if (pool.head != nullptr)
            pool.head->poolPrevious = returned.tail;
        else
            pool.tail = returned.tail;
        pool.head = returned.head;
        returned = ObjectPoolList{};
    }
}

// ---- Allocation ----

namespace {
WZObjectBase* TakePooled(int32_t objectKind)
{
    ObjectPoolList& pool = g_ObjectPools[objectKind];
    WZObjectBase* object = pool.head;
    if (object == nullptr)
        return nullptr;
    pool.head = object->poolNext;
    if (pool.head != nullptr)
        pool.head->poolPrevious = nullptr;
    else
        pool.tail = nullptr;
    return object;
}

void SetDenseKinds(WZObjectBase* object, uint32_t from)
{
    if (object->defaultKind == VALUE_UNDEFINED)
        return;
    for (uint32_t i = from; i < object->denseCapacity; ++i)
        object->denseSlots[i].kind = object->defaultKind;
}
}  // namespace

WZObjectBase* WZObjectBase_Alloc(uint32_t slotCount, uint32_t defaultKind, int32_t objectKind, bool dense)
{
    WZObjectBase* object = objectKind >= 0 && objectKind < OBJECT_KIND_COUNT ? TakePooled(objectKind) : nullptr;
    if (object != nullptr) {
        object->slotCount = slotCount;
        object->defaultKind = defaultKind;
        // After FreeVariables the capacity is 0, so a Property of 3 slots enters here with no
        // array to grow; only the capacity becomes 3, and the array is allocated further down.
        if (slotCount > object->denseCapacity) {
            if (object->denseSlots != nullptr) {
                object->denseSlots = static_cast<RValue*>(MEM_REALLOC(object->denseSlots, sizeof(RValue) * slotCount));
                for (uint32_t i = object->denseCapacity; i < slotCount; ++i)
                    object->denseSlots[i].v64 = 0;
            }
            object->denseCapacity = slotCount;
        }
        object->poolNext = object->poolPrevious = nullptr;
        object->prototype = nullptr;
        if (object->denseSlots != nullptr)
            SetDenseKinds(object, 0);
    } else if (objectKind == OBJECT_KIND_STRUCT && !dense) {
        object = new StructObject(slotCount, defaultKind);
    } else {
        object = new WZObjectBase(slotCount, defaultKind);
        // The constructor leaves the kind at struct, so any other kind is set here.
        object->objectKind = objectKind;
    }
    if (dense && object->denseSlots == nullptr) {
        object->denseSlots = static_cast<RValue*>(MEM_ALLOC_CLEAR(sizeof(RValue) * slotCount));
        object->denseCapacity = slotCount;
        SetDenseKinds(object, 0);
    }
    // Registered only once the slots and their kinds are in place; recycled objects are registered
    // anew as well.
    GC_RegisterObject(object);
    object->objectFlags = OBJECT_FLAG_EXTENSIBLE;
    return object;
}

// Walks the pools but not the returned lists, which must be spliced in first for their objects to
// go too. The next pointer is read before delete destroys the object holding it.
void GC_FreeObjectPools()
{
    for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind) {
        for (WZObjectBase* object = g_ObjectPools[kind].head; object != nullptr;) {
            WZObjectBase* next = object->poolNext;
            delete object;
            object = next;
        }
        g_ObjectPools[kind] = ObjectPoolList{};
    }
}
