/*
 * Keeps a weak reference and its target's weak-reference array in step, and gives scripts the
 * target through a getter. Changing the target or dropping weak references first takes this object
 * out of the old target's array.
 */
#include "Files/Base/WeakRef.h"

#include "Files/Base/GC.h"
#include "Files/Value/Error.h"

CWeakRef::CWeakRef() : WZObjectBase(0, VALUE_UNSET)
{
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_WEAKREF;
    RValue self;
    self.pObj = this;
    self.kind = VALUE_OBJECT;
    Struct_Init(&self);
    // Struct_Init needed a value naming this object; unset, the temporary no longer names it when
    // it goes out of scope.
    self.kind = VALUE_UNSET;
    classText = "WeakRef";
    WZObjectBase* accessor = Property_Create(this, reinterpret_cast<void*>(WeakRef_GetRef), nullptr);
    AddObject("ref", accessor, 7);
}

void WeakRef_GetRef(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    // Only a 64-bit integer other than ARRAY_INDEX_NONE counts as an index here.
    if (argc > 0 && args[0].Kind() == VALUE_INT64 && args[0].v64 != ARRAY_INDEX_NONE) {
        Error_Raise("trying to index a property which is not an array");
        return;
    }
    auto* weakRef = reinterpret_cast<CWeakRef*>(self);
    if (weakRef == nullptr || weakRef->target == nullptr) {
        result.kind = VALUE_UNDEFINED;
        return;
    }
    result.pObj = weakRef->target;
    result.kind = VALUE_OBJECT;
}

void CWeakRef::LeaveTarget()
{
    if (target == nullptr)
        return;
    for (uint32_t i = 0; i < target->weakRefCount; ++i) {
        if (target->weakRefs[i] != this)
            continue;
        // The last entry fills the gap, so order is not kept: [a, this, c] becomes [a, c].
        target->weakRefs[i] = target->weakRefs[--target->weakRefCount];
        break;
    }
    target = nullptr;
}

void CWeakRef::SetTarget(WZObjectBase* object)
{
    // Must run before target is overwritten, since the old array is found through it. Setting the
    // same object again keeps the existing entry.
    if (target != object)
        LeaveTarget();
    target = object;
}

void CWeakRef::DropWeakRefs()
{
    LeaveTarget();
    WZObjectBase::DropWeakRefs();
}

void CWeakRef::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    delete this;
}

void CWeakRef::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}
