/*
 * Supplies the built-ins that compiled scripts use for language features: building structs, arrays
 * and methods' objects, linking statics, type tests, scope objects, and printing or raising a
 * text. The functions share one signature and are private to this file; they are reached through
 * the table at the end, which Struct_RegisterBuiltins enters into the function registry, so that
 * has to run before a script calls them. Objects being built are held as temporary roots while
 * further calls may allocate, and each push is paired with a pop on the same path.
 */
#include "Files/WorldFunction/StructBuiltins.h"

#include <vector>

#include "Files/Base/GC.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Script/Script.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/Property.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"
#include "Files/Variable/VariableTarget.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
WZObjectBase* Self(CInstance* instance) { return Instance_AsObject(instance); }

bool IsObjectValue(const RValue& value) { return value.Kind() == VALUE_OBJECT; }

// Gives null for anything but a method value, including an object value without an object, so
// callers need a single null test before using the result.
CScriptRef* MethodOf(const RValue& value)
{
    if (!IsObjectValue(value) || value.pObj == nullptr || value.pObj->objectKind != OBJECT_KIND_METHOD)
        return nullptr;
    return static_cast<CScriptRef*>(value.pObj);
}

// ---- Construction ----

// A script id names its constructor through the global named like the script; a global not yet
// assigned becomes a method value of the script, so later constructions find it there.
void ConstructorOfScript(CInstance* self, CInstance* other, int scriptId, RValue* constructor)
{
    // Without a global object the caller's value stays as it was, a number, which the caller then
    // rejects as not being a function.
    WZObjectBase* global = GC_GetGlobalObject();
    if (global == nullptr)
        return;
    RValue* variable = global->OwnVariable(Variable_ResolveName(Script_GetName(scriptId), 0));
    // Just an unset global is filled. Any other content is handed on as it is, so a global that a
    // script has overwritten with a number makes the construction fail.
    if (variable->Kind() == VALUE_UNSET) {
        RValue method;
        Method_FromFunctionIndex(self, other, &method, scriptId);
        Array_SetValue(variable, &method, global, ARRAY_INDEX_NONE);
        variable->flags = 0;
    }
    *constructor = *variable;
}

void NewKRLObject(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // The struct is created before anything is checked, so after an error the result still holds
    // an empty struct.
    Struct_Create(&result);
    WZObjectBase* created = result.pObj;
    if (argc > 0 && args[0].Kind() == VALUE_UNSET) {
        Error_Raise("Trying to find a constructor which does not exist");
        return;
    }
    // The callee is a copy, so replacing a script id by its method below leaves the caller's
    // argument alone.
    RValue callee = argc > 0 ? args[0] : RValue();
    if (argc > 0 && JS_IsNumberLike(args[0].Kind())) {
        const int scriptId = args[0].ToInt32();
        // A number that is not the id of an existing script stays a number, and MethodOf turns it
        // down below.
        if (scriptId >= SCRIPT_ID_BASE && Script_Exists(scriptId)) {
            // Looking up the constructor may allocate a method, and a collection at that moment
            // must not take the new struct.
            GC_PushTempRoot(created);
            ConstructorOfScript(self, other, scriptId, &callee);
            GC_PopTempRoots(1);
        }
    }
    CScriptRef* constructor = MethodOf(callee);
    if (constructor == nullptr) {
        Error_Raise("Trying to construct something that isn't a function");
        return;
    }
    // The prototype is set before the constructor runs, so its body can already use inherited
    // members.
    created->prototype = constructor->constructPrototype;
    GC_WriteBarrier(created, created->prototype);
    GC_PushTempRoot(created);
    constructor->boundSelf.pObj = created;
    if ((constructor->objectFlags & OBJECT_FLAG_CONSTRUCTOR) == 0)
        Error_Raise("target function for 'new' must be a constructor");
    RValue scratch;
    std::vector<RValue*> pointers;
    // Argument 0 is the constructor itself. For argc 3 the pointers are to arguments 1 and 2,
    // which matches the argc - 1 passed to the call. With argc 0 the code has returned above, so
    // the count cannot be negative.
    for (int i = 1; i < argc; ++i)
        pointers.push_back(&args[i]);
    Method_CallFromScript(Object_AsInstance(created), self, scratch, argc - 1, &callee, pointers.data());
    GC_PopTempRoots(1);
}

void NewKRLArray(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* array = Array_Create();
    // The result refers to the array through a bare pointer, so its reference is counted here by
    // hand.
    Array_IncRef(array);
    result.FreeOwned();
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
    // The owner token is global state. It is 0 while the elements are stored and is put back
    // afterwards, so a return added in between would leave 0 in force for later code.
    const ArrayOwnerToken savedOwner = g_CurrentArrayOwner;
    Array_SetCurrentOwner(0);
    GC_PushTempRoot(Self(self));
    // Goes from the last index down, so the first store already reaches the full length: three
    // arguments are written at 2, 1 and 0.
    for (int i = argc - 1; i >= 0; --i)
        Array_SetElement(&result, &args[i], i);
    GC_PopTempRoots(1);
    Array_SetCurrentOwner(savedOwner);
}

void NewObject(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Struct_Create(&result);
    WZObjectBase* object = result.pObj;
    GC_PushTempRoot(object);
    // Arguments come as name and value pairs. With five of them, 0 and 1 form a pair, 2 and 3
    // another, and the fifth is ignored. A repeated name keeps its last value.
    for (int i = 0; i + 1 < argc; i += 2) {
        const char* name = RValue::GetText(&args[i]);
        if (name == nullptr)
            continue;
        RValue* member = object->OwnVariable(Variable_FindOrAddSlot(object, name));
        *member = args[i + 1];
        // Set after the assignment, so that flags carried by the argument do not decide how the
        // member behaves.
        member->flags = PROPERTY_FLAGS_DATA;
        // The struct now refers to another object, and the collector has to be told of such a
        // store.
        if (IsObjectValue(args[i + 1]))
            GC_WriteBarrier(object, args[i + 1].pObj);
    }
    GC_PopTempRoots(1);
}

void NewProperty(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RValue unset;
    // The pair takes argument 1 first and argument 0 second. A missing argument is passed as
    // unset, so half a pair can be made.
    RValue::SetObject(&result, AccessorPair_Create(argc > 1 ? &args[1] : &unset, argc > 0 ? &args[0] : &unset));
}

// Runs the native construct hook of a method, in contrast to NewKRLObject, which creates the
// struct itself and calls the script. The checks go from general to specific, each with its own
// message.
void New(RValue& result, CInstance*, CInstance* other, int argc, RValue* args)
{
    if (argc > 0 && args[0].Kind() == VALUE_UNSET) {
        Error_Raise("Trying to find a constructor which does not exist");
        return;
    }
    if (argc == 0 || !IsObjectValue(args[0]) || args[0].pObj == nullptr) {
        Error_Raise("Trying to construct something which isn't an object");
        return;
    }
    CScriptRef* method = MethodOf(args[0]);
    if (method == nullptr) {
        Error_Raise("Trying to construct something that isn't a function");
        return;
    }
    if (method->constructHook == nullptr) {
        Error_Raise("Trying to construct something that does not have a constructor");
        return;
    }
    // The hook is native code that may allocate, so the method is rooted until it returns.
    GC_PushTempRoot(method);
    // The method takes the place of self, and the hook receives the arguments after it: argc 3
    // passes on two. The hook fills the result.
    reinterpret_cast<ScriptRefNative>(method->constructHook)(
        result, Object_AsInstance(method), other, argc - 1, args + 1);
    GC_PopTempRoots(1);
}

// ---- Instances and statics ----

void GetInstance(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // Without an argument the result is an object value holding null.
    RValue::SetObject(&result, argc > 0 ? Instance_ByTarget(self, other, args[0].ToInt32()) : nullptr);
}

// A constructor's statics inherit its parent constructor's: self's prototype (the child's statics)
// gets the parent script's statics as its prototype.
void CopyStatic(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    if (argc == 0)
        return;
    int index = args[0].ToInt32();
    // Both forms of the parent are accepted: SCRIPT_ID_BASE + 5 and 5 both become index 5, and the
    // base is added again for the statics lookup.
    if (index >= SCRIPT_ID_BASE)
        index -= SCRIPT_ID_BASE;
    WZObjectBase* object = Self(self);
    if (Script_Get(index) == nullptr || object == nullptr || object->prototype == nullptr)
        return;
    WZObjectBase* statics = Script_GetStatics(index + SCRIPT_ID_BASE);
    // A constructor naming itself or a descendant as its parent would close the chain into a loop
    // that every later lookup walks forever.
    for (WZObjectBase* link = statics; link != nullptr; link = link->prototype) {
        // The comparison is with self's prototype, not self, because the prototype is the object
        // about to be linked.
        if (link == object->prototype)
            return;
    }
    if (statics != nullptr)
        WZObjectBase_SetPrototype(object->prototype, statics);
}

// ---- Tests ----

void InstanceOf(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Stands in for missing arguments, so a call with too few raises the matching "does not exist"
    // error.
    RValue unset;
    const RValue& constructor = argc > 0 ? args[0] : unset;
    const RValue& value = argc > 1 ? args[1] : unset;
    if (value.Kind() == VALUE_UNSET) {
        Error_Raise("lhs of instanceof does not exist");
        return;
    }
    if (constructor.Kind() == VALUE_UNSET) {
        Error_Raise("rhs of instanceof does not exist");
        return;
    }
    // From here on an error leaves false as the answer; the two checks above return without
    // setting a result.
    result = false;
    if (!IsObjectValue(constructor)) {
        Error_Raise("Trying to look for instances of something which isn't an object");
        return;
    }
    if (constructor.pObj == nullptr)
        return;
    CScriptRef* method = MethodOf(constructor);
    if (method == nullptr) {
        Error_Raise("Trying to find instances of something which isn't a function (2)");
        return;
    }
    if (method->callHook == nullptr) {
        Error_Raise("Trying to find instances of something which isn't a function (1)");
        return;
    }
    // The hook answers 1 for yes and 2 for a value that cannot be tested. Anything else is false,
    // and 2 keeps the false set above after the error.
    const int answer = reinterpret_cast<HasInstanceHook>(method->callHook)(method, &value);
    if (answer == 2)
        Error_Raise("Left-hand side of instanceof is not an object");
    else
        result = answer == 1;
}

const char* TypeName(const RValue& value)
{
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_REF:
        return "number";
    case VALUE_STRING:
        return "string";
    case VALUE_UNDEFINED:
    case VALUE_UNSET:
        return "undefined";
    case VALUE_OBJECT:
        // A method is an object value too, so the kind alone cannot decide. An object value
        // holding null is no method and gives "object".
        return MethodOf(value) != nullptr ? "function" : "object";
    case VALUE_NULL:
        return "object";
    case VALUE_BOOL:
        return "boolean";
    // Kinds without a case of their own, arrays among them, end here.
    default:
        return "[[unknown]]";
    }
}

void TypeOf(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RValue unset;
    RValue::SetString(&result, TypeName(argc > 0 ? args[0] : unset));
}

// ---- Scopes and constants ----

void This(RValue& result, CInstance* self, CInstance*, int, RValue*) { RValue::SetObject(&result, Self(self)); }
void Other(RValue& result, CInstance*, CInstance* other, int, RValue*) { RValue::SetObject(&result, Self(other)); }
void Global(RValue& result, CInstance*, CInstance*, int, RValue*) { RValue::SetObject(&result, GC_GetGlobalObject()); }

void Null(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Released before the payload is zeroed, while the old content can still be reached.
    result.FreeOwned();
    result.v64 = 0;
    result.kind = VALUE_NULL;
}

void NullObject(RValue& result, CInstance*, CInstance*, int, RValue*) { RValue::SetObject(&result, nullptr); }

void Delete(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc > 0) {
        // Releases the argument and then clears it, so a later cleanup of the same slot finds
        // nothing to release again.
        args[0].FreeOwned();
        args[0].v64 = 0;
        args[0].kind = VALUE_UNDEFINED;
    }
    result.kind = VALUE_UNDEFINED;
}

// ---- Output and test failures ----

// The text of argument 0 as it stands, in a block freed with the holder.
struct ArgumentText {
    // Stays null when there is no argument, which is why Text() falls back to an empty string. An
    // ArgumentText must not be copied, as both copies would free the same block.
    char* start = nullptr;
    char* cursor = nullptr;
    int capacity = 0;

    ArgumentText(int argc, RValue* args)
    {
        if (argc > 0)
            RValue::AppendText(&cursor, &start, &capacity, &args[0]);
    }
    ~ArgumentText() { Mem_Free(start); }
    const char* Text() const { return start != nullptr ? start : ""; }
};

void Print(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    ArgumentText text(argc, args);
    // The text goes in as data for "%s", so a percent sign printed by a script is not read as a
    // format.
    Runner_DebugOutput("%s", text.Text());
}

void Fail(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    ArgumentText text(argc, args);
    Error_RaiseText(text.Text());
}

struct InternalBuiltin {
    const char* name;
    BuiltinFunction function;
    int argumentCount;
};

// Several names may share one function, as the two global scopes and the four failure names do.
// The "@@" prefix is the one scripts may not use when writing variables by name.
constexpr InternalBuiltin INTERNAL_BUILTINS[] = {
    {"@@NewKRLObject@@", NewKRLObject, 0},
    {"@@NewKRLArray@@", NewKRLArray, 0},
    {"@@This@@", This, 0},
    {"@@Other@@", Other, 0},
    {"@@Global@@", Global, 0},
    {"@@GlobalScope@@", Global, 0},
    {"@@Null@@", Null, 0},
    {"@@NullObject@@", NullObject, 0},
    {"@@GetInstance@@", GetInstance, 1},
    {"@@NewObject@@", NewObject, 0},
    {"@@NewProperty@@", NewProperty, 0},
    {"@@CopyStatic@@", CopyStatic, 1},
    {"@@new@@", New, 1},
    {"@@instanceof@@", InstanceOf, 2},
    {"@@typeof@@", TypeOf, 1},
    {"@@delete@@", Delete, 1},
    {"$PRINT", Print, 1},
    {"$FAIL", Fail, 1},
    {"$ERROR", Fail, 1},
    {"ERROR", Fail, 1},
    {"testFailed", Fail, 1},
};
}  // namespace

void Struct_RegisterBuiltins()
{
    g_DisposeLookupsEnabled = true;
    for (const InternalBuiltin& builtin : INTERNAL_BUILTINS)
        Function_Add(builtin.name, builtin.function, builtin.argumentCount, 0);
}
