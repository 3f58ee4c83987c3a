/*
 * Holds an object's variables and does the collector's work on them. A name becomes a slot id, the
 * id leads to a value slot in the dense array or the variable map, and the setters release the old
 * content before they store. Marking stamps the object first, then follows its prototype, its
 * values and its weak references. Release gives the value slots back before the map that indexes
 * them goes, partly through a GCDeferredList when one is passed.
 */
#include "Files/Base/Object.h"

#include "Files/Base/GC.h"
#include "Files/Base/GCObjectTable.h"
#include "Files/Base/GCState.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Base/ObjectPools.h"
#include "Files/Base/ObjectVariableMap.h"
#include "Files/Base/ValuePool.h"
#include "Files/Base/WeakRef.h"
#include "Files/Value/PropertyAccessor.h"
#include "Files/VariableNames/VariableNames.h"

bool g_DisposeLookupsEnabled = false;

namespace {
void ReleaseToUndefined(RValue* value)
{
    value->FreeOwned();
    value->kind = VALUE_UNDEFINED;
}

// The slot must not be in the map yet, which GetOwnVarRef checks first; payload, flags and kind
// are set before Insert, so the map never holds a half-filled value.
RValue* NewVariable(VariableMap* map, int slot, uint32_t defaultKind)
{
    RValue* value = RValuePool_Alloc();
    value->v64 = 0;
    value->flags = 0;
    value->kind = defaultKind;
    map->Insert(slot, value);
    return value;
}

void ReleaseSlotNow(RValue* value)
{
    ReleaseToUndefined(value);
    ValuePool_Free(value, nullptr);
}

// Strings and arrays go onto the list whole, with nothing released here; other kinds are emptied
// at once and their slot goes back through ValuePool_Free with the same list.
void ReleaseSlotDeferred(RValue* value, GCDeferredList* deferred)
{
    uint32_t kind = value->Kind();
    if (kind == VALUE_STRING || kind == VALUE_ARRAY) {
        deferred->AppendValue(value, true);
        return;
    }
    ReleaseToUndefined(value);
    ValuePool_Free(value, deferred);
}
}  // namespace

// ---- Construction ----

WZObjectBase::WZObjectBase(uint32_t slots, uint32_t kindOfNewVariables)
    : slotCount(slots), denseCapacity(slots), creationCycle(g_GC.markCycle), defaultKind(kindOfNewVariables)
{
}

WZObjectBase::~WZObjectBase()
{
    if (tableSlot >= 0)
        g_GCObjectTable.Release(this);
    ReleaseVariableMap(nullptr);
    // Null here when a StructObject's destructor has already dealt with its embedded map.
    VariableMap_Destroy(variables);
    variables = nullptr;
    if (denseSlots != nullptr) {
        for (uint32_t i = 0; i < denseCapacity; ++i)
            ReleaseToUndefined(&denseSlots[i]);
        MEM_FREE(denseSlots);
        denseSlots = nullptr;
    }
    if (weakRefs != nullptr)
        GC_ForgetWeakTarget(this);
    MEM_FREE(weakRefs);
    weakRefs = nullptr;
    weakRefCount = 0;
    prototype = nullptr;
}

// Leaves the map's entries pointing at slots that were given back, so the caller must clear or
// destroy the map, or drop its pointer, right after.
void WZObjectBase::ReleaseVariableMap(GCDeferredList* deferred)
{
    if (variables == nullptr)
        return;
    for (const VariableMap::Entry entry : *variables) {
        if (deferred != nullptr)
            ReleaseSlotDeferred(entry.value, deferred);
        else
            ReleaseSlotNow(entry.value);
    }
}

// ---- Variables ----

RValue* WZObjectBase::OwnVariable(int slot)
{
    // The constructor sets denseCapacity even without an array, hence the null test. With an array
    // of 3, slot 2 is dense entry 2, while slot 3 or 100000 falls through to the map.
    if (denseSlots != nullptr && slot >= 0 && static_cast<uint32_t>(slot) < denseCapacity)
        return &denseSlots[slot];
    return GetOwnVarRef(slot);
}

// Looks in the map and not in the dense array. A missing slot is inserted, so even a read through
// this method can add a variable.
RValue* WZObjectBase::GetOwnVarRef(int slot)
{
    if (variables == nullptr)
        variables = VariableMap_Create();
    RValue* value = variables->Find(slot);
    return value != nullptr ? value : NewVariable(variables, slot, defaultKind);
}

RValue* WZObjectBase::GetVarRef(int slot)
{
    RValue* value = nullptr;
    // The nearest object wins. The result may point into a prototype's map, so writing through it
    // changes the value for every object that inherits it.
    for (WZObjectBase* object = this; object != nullptr && value == nullptr; object = object->prototype)
        value = object->variables != nullptr ? object->variables->Find(slot) : nullptr;
    if (value == nullptr)
        return GetOwnVarRef(slot);
    // An accessor found on a prototype is read for this object, not for the prototype that holds
    // it.
    if (value->kind == VALUE_OBJECT && value->pObj != nullptr && value->pObj->objectKind == OBJECT_KIND_PROPERTY)
        return Property_Read(this, value);
    return value;
}

RValue* WZObjectBase::FindVariable(int slot) { return variables != nullptr ? variables->Find(slot) : nullptr; }

// A name that has a slot id but no variable here gets one created by OwnVariable; null means that
// no slot id was found.
RValue* WZObjectBase::FindMember(const char* name)
{
    int slot = Variable_FindSlot(this, name);
    return slot < 0 ? nullptr : OwnVariable(slot);
}

RValue* WZObjectBase::GetOrCreateMember(const char* name)
{
    int slot = Variable_FindOrAddSlot(this, name);
    return slot < 0 ? nullptr : OwnVariable(slot);
}

bool WZObjectBase::HasMember(const char* name)
{
    if (variables == nullptr)
        return false;
    // Uses Find instead of OwnVariable so that asking does not create the variable; one whose kind
    // is VALUE_UNSET counts as absent.
    int slot = Variable_FindSlot(this, name);
    RValue* value = slot < 0 ? nullptr : variables->Find(slot);
    return value != nullptr && value->kind != VALUE_UNSET;
}

// ---- Setters ----

namespace {
// The emptied own variable of the name, or null when the object takes no new values.
RValue* SetterTarget(WZObjectBase* object, const char* name)
{
    if (!object->IsExtensible())
        return nullptr;
    RValue* value = object->GetOrCreateMember(name);
    if (value != nullptr)
        ReleaseToUndefined(value);
    return value;
}

template <typename Store>
void SetMember(WZObjectBase* object, const char* name, uint32_t flags, Store store)
{
    if (RValue* value = SetterTarget(object, name)) {
        store(value);
        // Set after the store, so the caller's flags hold whatever the store did.
        value->flags = flags;
    }
}
}  // namespace

void WZObjectBase::AddString(const char* name, const char* text, uint32_t flags)
{
    SetMember(this, name, flags, [text](RValue* value) { RValue::InitString(value, text); });
}

void WZObjectBase::AddValue(const char* name, const RValue* source, uint32_t flags)
{
    // The object is a temporary root during the store, and the pop count of 1 matches this one
    // push. The source is read after the member's old content is released, so it must not be that
    // member.
    GC_PushTempRoot(this);
    SetMember(this, name, flags, [source](RValue* value) { *value = *source; });
    GC_PopTempRoots(1);
}

// An integer is kept as a real: 7 becomes 7.0 with kind VALUE_REAL.
void WZObjectBase::AddInt(const char* name, int number, uint32_t flags) { AddReal(name, number, flags); }

void WZObjectBase::AddReal(const char* name, double number, uint32_t flags)
{
    SetMember(this, name, flags, [number](RValue* value) {
        value->val = number;
        value->kind = VALUE_REAL;
    });
}

void WZObjectBase::AddObject(const char* name, WZObjectBase* object, uint32_t flags)
{
    SetMember(this, name, flags, [object](RValue* value) {
        value->pObj = object;
        value->kind = VALUE_OBJECT;
    });
    // A refused store put no pointer in the object, so the barrier has nothing to record.
    if (IsExtensible())
        GC_WriteBarrier(this, object);
}

void WZObjectBase::AddPtr(const char* name, void* pointer, uint32_t flags)
{
    SetMember(this, name, flags, [pointer](RValue* value) {
        value->ptr = pointer;
        value->kind = VALUE_PTR;
    });
}

void WZObjectBase::AddInt64(const char* name, int64_t number, uint32_t flags)
{
    SetMember(this, name, flags, [number](RValue* value) {
        value->v64 = number;
        value->kind = VALUE_INT64;
    });
}

void WZObjectBase::AddBool(const char* name, bool truth, uint32_t flags)
{
    SetMember(this, name, flags, [truth](RValue* value) {
        value->val = truth ? 1.0 : 0.0;
        value->kind = VALUE_BOOL;
    });
}

// ---- Marking ----

bool WZObjectBase::Mark(uint32_t* markBits, uint32_t bitCount)
{
    // The force flag is used up by this one object: it is cleared before the children are marked,
    // so it does not carry over to them.
    bool forced = g_GC.forceFlag;
    g_GC.forceFlag = false;
    if (!forced && generation > g_GC.maxGenerationToMark)
        return false;
    if (GC_IsMarkedThisCycle(this))
        return false;
    // Must precede the walk over the children: a reference back to this object then meets the
    // stamp test above and ends the recursion.
    markStamp = g_GC.markCycle;
    ++g_GC.markedCount;
    objectFlags &= ~OBJECT_FLAG_DISPOSED;
    // One bit per table slot in 32-bit words: slot 37 is word 1 (37 >> 5), bit 5 (37 & 31).
    if (tableSlot >= 0 && static_cast<uint32_t>(tableSlot) < bitCount)
        markBits[tableSlot >> 5] |= 1u << (tableSlot & 31);
    if (prototype != nullptr)
        GC_MarkObject(prototype, false);
    if (variables != nullptr) {
        for (const VariableMap::Entry entry : *variables)
            GC_MarkValue(entry.value);
    }
    for (uint32_t i = 0; denseSlots != nullptr && i < denseCapacity; ++i)
        GC_MarkValue(&denseSlots[i]);
    // A marked target marks its CWeakRef objects too, since DropWeakRefs later writes through
    // these pointers.
    for (uint32_t i = 0; i < weakRefCount; ++i)
        GC_MarkObject(weakRefs[i], false);
    return true;
}

void WZObjectBase::MarkSelf(uint32_t* markBits, uint32_t bitCount)
{
    markStamp = g_GC.markCycle;
    if (tableSlot >= 0 && static_cast<uint32_t>(tableSlot) < bitCount)
        markBits[tableSlot >> 5] |= 1u << (tableSlot & 31);
}

void WZObjectBase::MarkChildren()
{
    // Each bitmap word covers 32 slots, so a markWordCount of 4 admits table slots 0 to 127.
    // MarkSelf does not descend, so marking goes one level deep.
    if (prototype != nullptr)
        prototype->MarkSelf(g_GC.markBits, static_cast<uint32_t>(g_GC.markWordCount) * 32);
    if (variables == nullptr)
        return;
    for (const VariableMap::Entry entry : *variables) {
        uint32_t kind = entry.value->Kind();
        if ((kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) && entry.value->pObj != nullptr)
            entry.value->pObj->MarkSelf(g_GC.markBits, static_cast<uint32_t>(g_GC.markWordCount) * 32);
    }
}

// ---- Release ----

// A pooled object keeps its empty variable map (without any table it grew) for its next life: that
// saves a free now and an allocation when the pool hands it out again.
void WZObjectBase::Free(uint32_t)
{
    // Weak references are cut first, so none in the list still points at the object once its
    // variables are gone.
    DropWeakRefs();
    FreeVariables(ObjectPools_IsPooledKind(objectKind), nullptr);
}

void WZObjectBase::FreeOnGCThread(uint32_t, GCDeferredList* deferred)
{
    FreeVariables(ObjectPools_IsPooledKind(objectKind), deferred);
}

void WZObjectBase::FreeVariables(bool keepTable, GCDeferredList* deferred)
{
    if (denseSlots != nullptr) {
        for (uint32_t i = 0; i < denseCapacity; ++i)
            ReleaseToUndefined(&denseSlots[i]);
        MEM_FREE(denseSlots);
        denseSlots = nullptr;
    }
    // denseCapacity must fall to 0 with the array, as WZObjectBase_Alloc compares it with the new
    // slot count on reuse.
    slotCount = 0;
    denseCapacity = 0;
    if (variables != nullptr) {
        ReleaseVariableMap(deferred);
        // A StructObject is of a pooled kind, so Free clears its embedded map and does not pass it
        // to VariableMap_Destroy.
        if (keepTable) {
            variables->Clear();
        } else {
            VariableMap_Destroy(variables);
            variables = nullptr;
        }
    }
    prototype = nullptr;
}

void WZObjectBase::AddWeakRef(CWeakRef* weakRef)
{
    // Only the first reference notes the target; the list then stays non-null until it is dropped,
    // which pairs this call with GC_ForgetWeakTarget.
    if (weakRefs == nullptr)
        GC_NoteWeakTarget(this);
    weakRefs = static_cast<CWeakRef**>(MEM_REALLOC(weakRefs, sizeof(CWeakRef*) * (weakRefCount + 1)));
    weakRefs[weakRefCount++] = weakRef;
    GC_WriteBarrier(this, weakRef);
}

void WZObjectBase::DropWeakRefs()
{
    if (weakRefs == nullptr)
        return;
    for (uint32_t i = 0; i < weakRefCount; ++i)
        weakRefs[i]->target = nullptr;
    GC_ForgetWeakTarget(this);
    MEM_FREE(weakRefs);
    weakRefs = nullptr;
    weakRefCount = 0;
}

RValue* WZObjectBase::FindDisposeMethod()
{
    static int disposeSlot = -1;
    if (!g_DisposeLookupsEnabled)
        return nullptr;
    // The slot id is looked up once and kept for all objects. The method must be an own variable
    // holding an object; the prototype is not searched.
    if (disposeSlot < 0)
        disposeSlot = Variable_FindOrAddSlot(nullptr, "@@Dispose@@");
    RValue* method = FindVariable(disposeSlot);
    return method != nullptr && method->Kind() == VALUE_OBJECT ? method : nullptr;
}
