#include "Files/Base/Object.h"

#include "Files/Base/GC.h"
#include "Files/Base/GCObjectTable.h"

ObjectCallMethodHook g_ObjectCallMethod = nullptr;
ObjectIsCallableHook g_ObjectIsCallable = nullptr;
AccessorReadHook g_AccessorRead = nullptr;
GetOwnPropertyHook g_StructGetOwnProperty = nullptr;
DeletePropertyHook g_StructDeleteProperty = nullptr;
DefineOwnPropertyHook g_StructDefineOwnProperty = nullptr;
bool g_DisposeLookupsEnabled = false;

WZObjectBase::WZObjectBase(uint32_t slots, uint32_t kindOfNewVariables)
    : slotCount(slots), denseCapacity(slots), creationCycle(0), defaultKind(kindOfNewVariables)
{
}

WZObjectBase::~WZObjectBase()
{
    if (tableSlot >= 0)
        g_GCObjectTable.Release(this);
}

// Filled in as the variable storage lands.
RValue* WZObjectBase::GetVarRef(int) { return nullptr; }
RValue* WZObjectBase::GetOwnVarRef(int) { return nullptr; }
bool WZObjectBase::Mark(uint32_t*, uint32_t) { return false; }
void WZObjectBase::MarkSelf(uint32_t*, uint32_t) {}
void WZObjectBase::MarkChildren() {}
void WZObjectBase::Free(uint32_t) {}
void WZObjectBase::FreeOnGCThread(uint32_t, GCDeferredList*) {}
void WZObjectBase::DropWeakRefs() {}
RValue* WZObjectBase::FindDisposeMethod() { return nullptr; }
RValue* WZObjectBase::OwnVariable(int) { return nullptr; }
RValue* WZObjectBase::FindVariable(int) { return nullptr; }
RValue* WZObjectBase::FindMember(const char*) { return nullptr; }
RValue* WZObjectBase::GetOrCreateMember(const char*) { return nullptr; }
bool WZObjectBase::HasMember(const char*) { return false; }
void WZObjectBase::AddString(const char*, const char*, uint32_t) {}
void WZObjectBase::AddValue(const char*, const RValue*, uint32_t) {}
void WZObjectBase::AddInt(const char*, int, uint32_t) {}
void WZObjectBase::AddReal(const char*, double, uint32_t) {}
void WZObjectBase::AddObject(const char*, WZObjectBase*, uint32_t) {}
void WZObjectBase::AddPtr(const char*, void*, uint32_t) {}
void WZObjectBase::AddInt64(const char*, int64_t, uint32_t) {}
void WZObjectBase::AddBool(const char*, bool, uint32_t) {}
void WZObjectBase::FreeVariables(bool, GCDeferredList*) {}
void WZObjectBase::AddWeakRef(CWeakRef*) {}
void WZObjectBase::SetupNativeClass(WZObjectBase**, const char*, const char*, const NativePropertyRow*, int) {}
void WZObjectBase::ReleaseVariableMap(GCDeferredList*) {}

WZObjectBase* WZObjectBase_Alloc(uint32_t slots, uint32_t kindOfNewVariables, int32_t kind, bool)
{
    auto* object = new WZObjectBase(slots, kindOfNewVariables);
    object->objectKind = kind;
    GC_RegisterObject(object);
    return object;
}

void Struct_Init(RValue*) {}

void GCDeferredList::AppendValue(RValue*, bool) {}
void GCDeferredList::ChainSlot(RValue*) {}
void GCDeferredList::QueueArrayForDeletion(WZObjectBase*) {}
