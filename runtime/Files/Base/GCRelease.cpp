// Releasing unreachable objects: directly on the main thread, or on the collector thread with the
// counted values deferred to the main thread.

#include "Files/Base/GC.h"
#include "Files/Base/GCObjectTable.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Base/ObjectPools.h"
#include "Files/Services/ObjectServices.h"
#include "Files/VariableNames/VariableNames.h"

GCDeferredList g_GCDeferred;

namespace {
template <typename T>
void GrowArray(T*& items, int& capacity, int needed)
{
    if (needed <= capacity)
        return;
    // One doubling is enough because both callers ask for just one item more than they hold: 64,
    // 128, 256.
    capacity = capacity == 0 ? 64 : capacity * 2;
    items = static_cast<T*>(MEM_REALLOC(items, sizeof(T) * capacity));
}

// A plain struct's own "dispose" member runs when it is released on the main thread.
void RunDisposeMember(WZObjectBase* object)
{
    if (object->objectKind != OBJECT_KIND_STRUCT || object->denseSlots != nullptr)
        return;
    int slot = Variable_FindSlot("dispose");
    RValue* method = slot < 0 ? nullptr : object->FindVariable(slot);
    if (method != nullptr && g_ObjectServices.isCallable(method))
        g_ObjectServices.callMethod(object, method);
}
}  // namespace

// ---- Deferred list ----

void GCDeferredList::AppendValue(RValue* value, bool isPoolSlot)
{
    GrowArray(entries, capacity, count + 1);
    entries[count++] = Entry{value, isPoolSlot};
}

// The link to the next slot is written over the start of the slot itself, so its value must be
// finished with by now.
void GCDeferredList::ChainSlot(RValue* slot)
{
    *reinterpret_cast<RValue**>(slot) = slotChainHead;
    // Later slots go in front, so the first one chained stays the tail.
    if (slotChainHead == nullptr)
        slotChainTail = slot;
    slotChainHead = slot;
}

void GCDeferredList::QueueArrayForDeletion(WZObjectBase* array)
{
    GrowArray(arraysToDelete, arrayCapacity, arrayCount + 1);
    arraysToDelete[arrayCount++] = array;
}

// ---- Release ----

void GC_FreeObject(WZObjectBase* object, uint32_t flags)
{
    // Methods take a short path: no dispose member, no Free and no pool, just out of the table,
    // weak references dropped and deleted.
    if (object->objectKind == OBJECT_KIND_METHOD) {
        g_GCObjectTable.Release(object);
        object->DropWeakRefs();
        delete object;
        return;
    }
    if (object->tableSlot >= 0) {
        g_GCObjectTable.Release(object);
        object->generation = 0;
    }
    // The object has left the table by now, but its prototype and variables are still in place for
    // the method to use; they go only afterwards.
    RunDisposeMember(object);
    object->classText = nullptr;
    object->prototype = nullptr;
    object->objectFlags = OBJECT_FLAG_EXTENSIBLE;
    if (!ObjectPools_IsPooledKind(object->objectKind)) {
        // An override may delete the object, as the container's does, so nothing may touch it
        // after this call.
        object->Free(flags);
        return;
    }
    // The qualified call bypasses any override, which might delete the object; a pooled one must
    // outlive this to be pushed for reuse.
    object->WZObjectBase::Free(flags);
    ObjectPools_Push(object);
}

void GC_FreeObjectOnGCThread(WZObjectBase* object)
{
    // Read before the release, since FreeOnGCThread may delete an object that is not pooled and
    // its kind could not be read afterwards.
    bool pooled = ObjectPools_IsPooledKind(object->objectKind);
    object->FreeOnGCThread(0, &g_GCDeferred);
    if (pooled)
        ObjectPools_PushReturned(object);
}
