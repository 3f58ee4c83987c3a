// Plain structs and native classes: their record, the shared prototypes and the property hooks they
// install.

#include "Files/Base/ObjectStruct.h"

#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Value/Property.h"
#include "Files/Value/Struct.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
constexpr uint32_t METHOD_FLAGS = 6;
constexpr int ACCESSOR_SLOTS = 3;

WZObjectBase* s_objectPrototype = nullptr;
// The caches of native classes' prototypes, emptied with the shared prototypes at shutdown.
std::vector<WZObjectBase**> s_nativePrototypeCaches;

void StorePointer(RValue* value, void* pointer)
{
    value->ptr = pointer;
    value->flags = 0;
    value->kind = VALUE_PTR;
}

// A rooted struct without prototype that serves as a shared prototype.
WZObjectBase* NewSharedPrototype(const char* classText)
{
    WZObjectBase* prototype = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    prototype->classText = classText;
    prototype->getOwnProperty = Struct_GetOwnProperty;
    // The root keeps the prototype alive while no object points at it.
    GC_AddRoot(prototype);
    return prototype;
}

WZObjectBase* ObjectPrototype()
{
    // Built on first use; AddObject also runs the write barrier for toString, as a new object is
    // extensible.
    if (s_objectPrototype == nullptr) {
        s_objectPrototype = NewSharedPrototype("[[Object]]");
        auto* toString = new CScriptRef(0, VALUE_UNSET);
        toString->native = Struct_ToStringNative;
        s_objectPrototype->AddObject("toString", toString, METHOD_FLAGS);
    }
    return s_objectPrototype;
}
}  // namespace

StructObject::StructObject(uint32_t slotCount, uint32_t defaultKind) : WZObjectBase(slotCount, defaultKind)
{
    // The map lives inside the record, so a struct needs no separate allocation for it.
    variables = &m_members;
}

// The values go back before the map they are indexed by, which is part of this record.
StructObject::~StructObject()
{
    if (variables != &m_members)
        return;
    ReleaseVariableMap(nullptr);
    // With a null pointer here the base destructor neither releases the values again nor hands the
    // embedded map to VariableMap_Destroy.
    variables = nullptr;
}

WZObjectBase* Property_Create(WZObjectBase* owner, void* getter, void* setter)
{
    WZObjectBase* accessor = WZObjectBase_Alloc(ACCESSOR_SLOTS, VALUE_UNSET, OBJECT_KIND_PROPERTY, true);
    accessor->classText = "Property";
    // Asking for a dense object guarantees the array, so the three entries can be written
    // directly.
    StorePointer(&accessor->denseSlots[0], owner);
    StorePointer(&accessor->denseSlots[1], getter);
    StorePointer(&accessor->denseSlots[2], setter);
    return accessor;
}

// The value must already hold an object. The barrier follows the prototype store because the
// shared prototype may be the younger of the two.
void Struct_Init(RValue* value)
{
    WZObjectBase* object = value->pObj;
    object->classText = "Object";
    Struct_InstallPlainHooks(object);
    object->prototype = ObjectPrototype();
    GC_WriteBarrier(object, object->prototype);
}

void WZObjectBase::SetupNativeClass(WZObjectBase** prototypeCache, const char* className, const char* prototypeText,
    const NativePropertyRow* rows, int rowCount)
{
    Struct_InstallPlainHooks(this);
    classText = className;
    // The first call for a cache builds one prototype with an accessor per row; later calls reuse
    // it and ignore their rows.
    if (*prototypeCache == nullptr) {
        WZObjectBase* shared = NewSharedPrototype(prototypeText);
        for (int i = 0; i < rowCount; ++i) {
            // No owner is stored, since objects of the class share the accessor; GetVarRef passes
            // the reading object to Property_Read.
            WZObjectBase* accessor = Property_Create(nullptr, rows[i].getter, rows[i].setter);
            RValue* member = shared->OwnVariable(Variable_FindOrAddSlot(shared, rows[i].name));
            member->pObj = accessor;
            member->kind = VALUE_OBJECT;
            // The pointer was stored directly and not through AddObject, so the barrier has to be
            // called here.
            GC_WriteBarrier(shared, accessor);
        }
        *prototypeCache = shared;
        // Keeps the cache's address, so that variable must live until
        // Struct_ForgetSharedPrototypes has run.
        s_nativePrototypeCaches.push_back(prototypeCache);
    }
    prototype = *prototypeCache;
    GC_WriteBarrier(this, prototype);
}

// Drops the pointers and frees no object here; the next use builds new prototypes.
void Struct_ForgetSharedPrototypes()
{
    s_objectPrototype = nullptr;
    for (WZObjectBase** cache : s_nativePrototypeCaches)
        *cache = nullptr;
    s_nativePrototypeCaches.clear();
    Method_ForgetPrototype();
}
