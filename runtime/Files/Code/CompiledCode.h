#pragma once
// The compiled-code interface: the signatures of built-ins, scripts and events, the conventions every
// compiled function keeps, and the runtime entries compiled code calls.
//
// Every compiled function, on entry: saves the current array owner (ArrayOwner_Save), pushes its
// stack-trace frame, sets the array owner to its self, constructs its locals unset and sets its
// result to undefined. On every exit, exceptions included, it destroys its locals, pops its frame
// and restores the owner, so an error thrown through it leaves both as they were before the call.
//
// Arguments: argument i is args[i] when i < argc, else the shared undefined argument, which is
// never written.
//
// Main thread only: the stack-trace head, the array owner, the current built-in name and the caches
// of this interface are plain globals.

#include <cstdint>

#include "Files/Base/GC.h"
#include "Files/Base/Object.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Value/Array.h"
#include "Files/Value/Value.h"

// Instances derive from WZObjectBase alone (object kind 1); compiled code also runs with a struct as
// self, so a self pointer is always an object pointer.
class CInstance;

inline WZObjectBase* Instance_AsObject(CInstance* instance) { return reinterpret_cast<WZObjectBase*>(instance); }
inline CInstance* Object_AsInstance(WZObjectBase* object) { return reinterpret_cast<CInstance*>(object); }

// ---- Signatures ----
// Built-in: the arguments are borrowed bit copies; the result arrives undefined.
using BuiltinFunction = ScriptRefNative;
// Script function and method body; also the natives held by method values.
using ScriptFunction = ScriptRefCompiled;
// Object events, room creation code and code without the script flag.
using EventFunction = void (*)(CInstance* self, CInstance* other);

// ---- Array owner ----
inline ArrayOwnerToken ArrayOwner_Save() { return g_CurrentArrayOwner; }
inline void ArrayOwner_Restore(ArrayOwnerToken saved) { Array_SetCurrentOwner(saved); }

// ---- Arguments ----
// Payload 0, flags 0, kind undefined; read in place of every argument beyond argc.
extern const RValue g_UndefinedArgument;

// ---- Calls ----
// Calls built-in `index` of the registry with borrowed bit copies of the arguments; the result is
// released and made undefined first, and the built-in's name is the current built-in name meanwhile.
RValue& Function_CallBuiltin(CInstance* self, CInstance* other, RValue& result, int argc, int index, RValue** args);

// Calls extension function `id` (500000 + its index) with counted copies of the arguments.
RValue& Extension_Call(CInstance* self, CInstance* other, RValue& result, int argc, int id, RValue** args);

// Calls a method value, or a function index (built-in or script id) wrapped into a method value. A
// method object without a compiled function runs through Method_Invoke (Struct.h) with counted copies
// of the arguments.
RValue& Method_CallFromScript(
    CInstance* self, CInstance* other, RValue& result, int argc, const RValue* callee, RValue** args);

// A method object, or a real, int32, int64 or bool naming a registered built-in or an existing script.
bool RValue_IsMethodOrFunction(const RValue* value);
// out receives the `method` built-in's result for a function index (unbound); undefined when there is
// no such built-in.
void Method_FromFunctionIndex(CInstance* self, CInstance* other, RValue* out, int index);

// ---- Objects ----
// The statics object of a script (created on first use); null for ids below 100000.
WZObjectBase* Script_GetStatics(int scriptId);
// A new rooted struct of class "[[Method]]" over the shared function prototype.
WZObjectBase* Method_CreatePrototype();
// out becomes a new method object for the compiled function, bound to boundSelf when given.
void Method_Create(RValue* out, ScriptFunction function, WZObjectBase* boundSelf);
// out becomes an object value holding a new empty struct (instance slot count, new variables unset).
WZObjectBase* RValue_MakeStruct(RValue* out);
// out becomes an object value holding a new empty method object.
CScriptRef* RValue_MakeScriptRef(RValue* out);
// Forgets the statics and method-to-script caches (the script table is going away).
void CompiledCode_ForgetScriptCaches();

inline void WZObjectBase_SetPrototype(WZObjectBase* object, WZObjectBase* prototype)
{
    object->prototype = prototype;
    GC_WriteBarrier(object, prototype);
}
// The variable for reading through the prototype chain, and the object's own variable for writing.
inline RValue* WZObjectBase_GetVarRef(WZObjectBase* object, int slot) { return object->GetVarRef(slot); }
inline RValue* WZObjectBase_GetOwnVarRef(WZObjectBase* object, int slot) { return object->GetOwnVarRef(slot); }

// The pointer held in a record's first field.
inline void* Holder_Get(const void* holder) { return *static_cast<void* const*>(holder); }
