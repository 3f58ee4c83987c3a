/*
 * Implements method values and the prototype they share. The constructor fetches that prototype,
 * which is built on first use and itself holds a method value, so the two call each other once.
 * Marking follows what a method holds, and both ways of freeing end with the object deleting
 * itself.
 */
#include "Files/Base/ScriptRef.h"

#include "Files/Base/GC.h"
#include "Files/Value/Struct.h"

namespace {
WZObjectBase* s_methodPrototype = nullptr;
constexpr uint32_t METHOD_FLAGS = 6;
}  // namespace

WZObjectBase* Method_GetPrototype()
{
    if (s_methodPrototype != nullptr)
        return s_methodPrototype;
    // Cached before its "toString" is made: that method value takes this prototype too.
    s_methodPrototype = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    s_methodPrototype->classText = "[[Method]]";
    GC_AddRoot(s_methodPrototype);
    auto* toString = new CScriptRef(0, VALUE_UNSET);
    toString->native = Method_ToStringNative;
    s_methodPrototype->AddObject("toString", toString, METHOD_FLAGS);
    return s_methodPrototype;
}

// Forgets only the cached pointer; the next Method_GetPrototype builds and roots a new prototype.
void Method_ForgetPrototype() { s_methodPrototype = nullptr; }

CScriptRef::CScriptRef(uint32_t slotCount, uint32_t defaultKind) : WZObjectBase(slotCount, defaultKind)
{
    objectKind = OBJECT_KIND_METHOD;
    heldValue.flags = 0;
    boundSelf.flags = 0;
    prototype = Method_GetPrototype();
    GC_RegisterObject(this);
}

bool CScriptRef::Mark(uint32_t* markBits, uint32_t bitCount)
{
    // When the base answers false, nothing held here is traced.
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    GC_MarkValue(&heldValue);
    GC_MarkValue(&boundSelf);
    if (constructPrototype != nullptr)
        GC_MarkObject(constructPrototype, false);
    return true;
}

void CScriptRef::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    // The object must come from new, and no caller may touch it after this.
    delete this;
}

void CScriptRef::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}
