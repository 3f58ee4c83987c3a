// Plain structs, the struct root prototype, function objects, accessor pairs and method calls.

#include <vector>

#include "Files/Base/GC.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/Property.h"
#include "Files/Value/Struct.h"

namespace {
constexpr int ACCESSOR_GETTER = 0;
constexpr int ACCESSOR_SETTER = 1;

// Registered as a collector root when it is made, since a static pointer alone tells the collector
// nothing. Struct_ForgetRootPrototype only clears the pointer, so a later Prototype_CreateObject
// would build a second root.
WZObjectBase* s_rootPrototype = nullptr;

// The construct hook of constructible natives: the result becomes a new plain struct.
void ConstructPlainStruct(RValue& result, CInstance*, CInstance*, int, RValue*) { Struct_Create(&result); }

// Accepts both value kinds because StoreAccessorSlot retags methods as VALUE_ACCESSOR.
// JS_IsCallable accepts only VALUE_OBJECT, so a value read straight from a pair's slot has to be
// tested here instead.
CScriptRef* AsMethod(const RValue* value)
{
    const uint32_t kind = value->Kind();
    if ((kind != VALUE_OBJECT && kind != VALUE_ACCESSOR) || value->pObj == nullptr
        || value->pObj->objectKind != OBJECT_KIND_METHOD)
        return nullptr;
    return static_cast<CScriptRef*>(value->pObj);
}

// Copies the whole value first and then changes only the kind of a method. Anything else keeps its
// own kind, which is how Accessor_CallGetter can still tell an unset getter from a getter that is
// not a method.
void StoreAccessorSlot(WZObjectBase* pair, int slot, const RValue* value)
{
    RValue* target = &pair->denseSlots[slot];
    *target = *value;
    if (AsMethod(value) != nullptr) {
        target->kind = VALUE_ACCESSOR;
        GC_WriteBarrier(pair, value->pObj);
    }
}

// The slot of an accessor pair held by the value, or null when the value holds none.
RValue* AccessorSlot(const RValue* accessor, int slot)
{
    if (accessor->Kind() != VALUE_OBJECT || accessor->pObj == nullptr
        || accessor->pObj->objectKind != OBJECT_KIND_ACCESSOR_PAIR || accessor->pObj->denseSlots == nullptr)
        return nullptr;
    return &accessor->pObj->denseSlots[slot];
}

void SetUndefined(RValue* value)
{
    // Must come before the fields are overwritten: once the kind is undefined, nothing records
    // what the value owned.
    value->FreeOwned();
    value->v64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNDEFINED;
}
}  // namespace

// ---- Creation ----

void Struct_InstallPlainHooks(WZObjectBase* object)
{
    object->getOwnProperty = Struct_GetOwnProperty;
    object->deleteProperty = Struct_DeleteProperty;
    object->defineOwnProperty = Struct_DefineOwnProperty;
    object->objectFlags |= OBJECT_FLAG_EXTENSIBLE;
}

WZObjectBase* Prototype_CreateObject()
{
    if (s_rootPrototype != nullptr)
        return s_rootPrototype;
    // The static is set and rooted before "toString" is allocated, so the prototype is already
    // held while the function object is made.
    s_rootPrototype = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    s_rootPrototype->classText = "Object";
    Struct_InstallPlainHooks(s_rootPrototype);
    GC_AddRoot(s_rootPrototype);
    GC_WriteBarrier(s_rootPrototype, GC_GetGlobalObject());
    s_rootPrototype->AddObject("toString", Method_CreateNative(Struct_ToStringNative, 0, false), PROPERTY_FLAGS_METHOD);
    return s_rootPrototype;
}

void Struct_ForgetRootPrototype() { s_rootPrototype = nullptr; }

void Struct_Create(RValue* out)
{
    // Fetched before the new struct is allocated, because the first call builds the whole root
    // prototype. This way no other object is allocated between making the struct, which nothing
    // roots yet, and storing it in out.
    WZObjectBase* prototype = Prototype_CreateObject();
    WZObjectBase* object = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    object->classText = "Object";
    Struct_InstallPlainHooks(object);
    object->prototype = prototype;
    GC_WriteBarrier(object, prototype);
    RValue::SetObject(out, object);
}

CScriptRef* Method_CreateNative(ScriptRefNative native, int argumentCount, bool constructible)
{
    auto* function = new CScriptRef(0, VALUE_UNSET);
    function->classText = "Function";
    Struct_InstallPlainHooks(function);
    function->native = native;
    // The hook fields are untyped, so a caller has to cast this one back to the HasInstanceHook
    // signature before calling it.
    function->callHook = reinterpret_cast<void*>(Function_HasInstance);
    function->constructHook = constructible ? reinterpret_cast<void*>(ConstructPlainStruct) : nullptr;
    function->AddInt("length", argumentCount, 0);
    return function;
}

WZObjectBase* AccessorPair_Create(const RValue* getter, const RValue* setter)
{
    WZObjectBase* pair = WZObjectBase_Alloc(2, VALUE_UNSET, OBJECT_KIND_ACCESSOR_PAIR, true);
    StoreAccessorSlot(pair, ACCESSOR_GETTER, getter);
    StoreAccessorSlot(pair, ACCESSOR_SETTER, setter);
    return pair;
}

void Struct_ToStringNative(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    Struct_ToString(&result, reinterpret_cast<WZObjectBase*>(self));
}

// ---- Calls ----

int Method_Invoke(WZObjectBase* self, WZObjectBase* other, RValue* result, CScriptRef* method, int argc, RValue* args)
{
    // A bound self replaces the caller's self for every kind of method, while other stays as
    // passed.
    if (method->boundSelf.Kind() == VALUE_OBJECT && method->boundSelf.pObj != nullptr)
        self = method->boundSelf.pObj;
    auto* selfInstance = reinterpret_cast<CInstance*>(self);
    auto* otherInstance = reinterpret_cast<CInstance*>(other);
    // The first body present wins: interpreted code, then native, then compiled. A method with
    // none of them leaves result as it was and still answers JS_STATUS_DONE.
    if (method->code != nullptr) {
        g_ObjectServices.runMethodCode(self, other, result, method, argc, args);
    } else if (method->native != nullptr) {
        GC_PushTempRoot(self);
        method->native(*result, selfInstance, otherInstance, argc, args);
        GC_PopTempRoots(1);
    } else if (method->compiled != nullptr) {
        // Compiled bodies take an array of pointers, not values. The pointers lead into args
        // itself, so what the body writes to an argument lands in the caller's array. argc must
        // not be negative, as it becomes the vector's size.
        std::vector<RValue*> pointers(static_cast<size_t>(argc));
        for (int i = 0; i < argc; ++i)
            pointers[static_cast<size_t>(i)] = &args[i];
        GC_PushTempRoot(self);
        method->compiled(selfInstance, otherInstance, *result, argc, pointers.data());
        GC_PopTempRoots(1);
    }
    return JS_STATUS_DONE;
}

int Method_CallValue(
    WZObjectBase* self, WZObjectBase* other, RValue* result, const RValue* method, int argc, RValue* args)
{
    // This test is what makes the cast below valid. On failure result is left untouched.
    if (!JS_IsCallable(method))
        return JS_STATUS_FAILED;
    return Method_Invoke(self, other, result, static_cast<CScriptRef*>(method->pObj), argc, args);
}

int Method_CallValueOnSelf(WZObjectBase* self, RValue* result, const RValue* method, int argc, RValue* args)
{
    return Method_CallValue(self, self, result, method, argc, args);
}

// Leaves out untouched when the value holds no pair or the getter is set but is not a method. An
// unset getter makes out undefined.
void Accessor_CallGetter(WZObjectBase* object, RValue* out, const RValue* accessor)
{
    RValue* getter = AccessorSlot(accessor, ACCESSOR_GETTER);
    if (getter == nullptr)
        return;
    CScriptRef* method = AsMethod(getter);
    if (method == nullptr) {
        if (getter->Kind() == VALUE_UNSET)
            SetUndefined(out);
        return;
    }
    // Reset before the call, so a getter that writes no result reads as undefined and not as
    // whatever out held before.
    SetUndefined(out);
    Method_Invoke(object, object, out, method, 0, nullptr);
}

void Accessor_CallSetter(WZObjectBase* object, const RValue* value, const RValue* accessor)
{
    RValue* setter = AccessorSlot(accessor, ACCESSOR_SETTER);
    CScriptRef* method = setter != nullptr ? AsMethod(setter) : nullptr;
    if (method == nullptr)
        return;
    // The setter gets a copy, so changes it makes to its argument do not reach the caller's const
    // value. Whatever it returns goes into scratch and is dropped.
    RValue argument(*value);
    RValue scratch;
    Method_Invoke(object, object, &scratch, method, 1, &argument);
}

// ---- Tests ----

bool JS_IsCallable(const RValue* value)
{
    const uint32_t kind = value->Kind();
    if (kind == VALUE_OBJECT)
        return value->pObj != nullptr && value->pObj->objectKind == OBJECT_KIND_METHOD;
    // A null object or an object that is not a method has already answered false above without a
    // report. Only kinds that are neither objects nor primitives raise the error, and they answer
    // false too if Error_Raise returns.
    if (!JS_IsPrimitiveKind(kind))
        Error_Raise("unhandled type for JS_IsCallable %d", static_cast<int>(kind));
    return false;
}

// Variable slot 0 of the function holds the prototype to look for. A value that is not an object
// answers 0 before that slot is read, so 2 is answered only for object values, when the slot is
// missing or holds no object.
int Function_HasInstance(WZObjectBase* function, const RValue* value)
{
    if (value->Kind() != VALUE_OBJECT || value->pObj == nullptr)
        return 0;
    const RValue* prototype = function->FindVariable(0);
    if (prototype == nullptr || prototype->Kind() != VALUE_OBJECT)
        return 2;
    // Starts at the value's prototype, so an object is not an instance merely by being the
    // prototype itself. With a chain value -> A -> B, a function whose slot 0 holds B answers 1 on
    // the second step.
    for (WZObjectBase* link = value->pObj->prototype; link != nullptr; link = link->prototype) {
        if (link == prototype->pObj)
            return 1;
    }
    return 0;
}
