#pragma once
// Structs, function objects, method calls and accessor pairs.
//
// Plain struct: object kind 0, class "Object", extensible, the plain property hooks, prototype = the
// struct root prototype. The root prototype (class "Object", no prototype) is made once, on first use,
// with one member "toString" (flags 6): a function object whose native is Struct_ToString.
// Function object: a method object (kind 3) of class "Function" with a native entry, the instance test
// Function_HasInstance, the construct hook Struct_Create when constructible, and "length" (flags 0).
// Accessor pair: object kind 2 with dense slot 0 the getter and slot 1 the setter (method objects
// stored with value kind 11).
//
// Calls answer a status (JSStatus): 0 done, 1 not callable, 2 a script exception is unwinding.

#include "Files/Base/Object.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Value/Value.h"

struct json_object;

// Object flag of a method object that may be used with `new`.
constexpr uint32_t OBJECT_FLAG_CONSTRUCTOR = 0x4;

// Instance test of a function object: 0 no, 1 yes, 2 the value is not usable.
using HasInstanceHook = int (*)(WZObjectBase* function, const RValue* value);

// ---- Creation ----
void Struct_Create(RValue* out);
// Gives the object the plain property hooks (Property.h) and makes it extensible.
void Struct_InstallPlainHooks(WZObjectBase* object);
// The struct root prototype, made on first use.
WZObjectBase* Prototype_CreateObject();
CScriptRef* Method_CreateNative(ScriptRefNative native, int argumentCount, bool constructible);
// A new accessor pair holding the getter and setter values (method values or anything else).
WZObjectBase* AccessorPair_Create(const RValue* getter, const RValue* setter);
// out becomes an arguments object (class "Arguments"): "length" = argc, the elements in variable slot
// 1 (as many as the larger of argc and the function's "length", copies of the arguments) and, unless
// strict, "callee" = the function (none when null).
void Arguments_Create(RValue* out, WZObjectBase* function, int argc, const RValue* args, bool strict);

// ---- Calls ----
// A method whose function is interpreted code runs in the interpreter (ObjectServices::runMethodCode).
int Method_Invoke(WZObjectBase* self, WZObjectBase* other, RValue* result, CScriptRef* method, int argc, RValue* args);
int Method_CallValue(
    WZObjectBase* self, WZObjectBase* other, RValue* result, const RValue* method, int argc, RValue* args);
int Method_CallValueOnSelf(WZObjectBase* self, RValue* result, const RValue* method, int argc, RValue* args);
// Nothing unless the value holds an accessor pair; self is the object.
void Accessor_CallGetter(WZObjectBase* object, RValue* out, const RValue* accessor);
void Accessor_CallSetter(WZObjectBase* object, const RValue* value, const RValue* accessor);

// ---- Tests and texts ----
// True only for an object value holding a method object.
bool JS_IsCallable(const RValue* value);
int Function_HasInstance(WZObjectBase* function, const RValue* value);
// "{ name : value, ... }" of the struct's own members.
void Struct_ToString(RValue* result, WZObjectBase* object);
// Struct_ToString with the built-in signature, self being the struct.
void Struct_ToStringNative(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// The text of a struct in a value's text: looks up "toString" through the prototype chain and, when
// it is a method, calls it with the struct as self and no arguments into `result`; leaves `result`
// unset otherwise.
void Struct_CallToString(WZObjectBase* object, RValue* result);
// The "toString" of the shared method prototype: "function".
void Method_ToStringNative(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// The members of the struct and its prototypes that are neither unset nor methods, each converted by
// the JSON module (ObjectServices::jsonFromValue).
json_object* Struct_ToJSON(WZObjectBase* object);

// Forgets the root prototype (the collector frees it with everything else at shutdown).
void Struct_ForgetRootPrototype();
