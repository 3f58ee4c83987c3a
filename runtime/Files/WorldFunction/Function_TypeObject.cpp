// typeof, instanceof and is_instanceof: the names of kinds, constructors and object kinds.

#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_Type.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Class.h"
#include "Files/Script/Script.h"
#include "Files/Value/Error.h"

namespace {

constexpr char SCRIPT_PREFIX[] = "krl_Script_";
// The class name compiled code gives to anonymous struct literals.
constexpr char ANONYMOUS_STRUCT_PREFIX[] = "___struct___";
// The low 24 bits of a function index are what is compared with the registry size; the constant
// below is the next bit up.
constexpr int FUNCTION_INDEX_MASK = 0xFFFFFF;
constexpr int FUNCTION_INDEX_NOT_BUILTIN = 0x1000000;

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// An object value with a null pointer counts as no object, so callers need only one null check.
WZObjectBase* ObjectOf(const RValue& value) { return value.Kind() == VALUE_OBJECT ? value.pObj : nullptr; }

// The fixed name of an object kind that is not a struct; null for kinds without one.
const char* ObjectKindName(int32_t objectKind)
{
    switch (objectKind) {
    case OBJECT_KIND_INSTANCE:
        return "instance";
    case OBJECT_KIND_ACCESSOR_PAIR:
        return "accessor";
    case OBJECT_KIND_METHOD:
        return "function";
    case OBJECT_KIND_WEAKREF:
        return "weakref";
    default:
        return nullptr;
    }
}

// The prototype's class name wins over the object's own, even when it is null. The result points
// into that text and is not a copy.
const char* StructConstructorName(WZObjectBase* object)
{
    const char* name = object->prototype != nullptr ? object->prototype->classText : object->classText;
    if (name == nullptr)
        return object == GC_GetGlobalObject() ? "global" : "<unknown>";
    // The script prefix is cut first because the anonymous prefix may follow it:
    // "krl_Script____struct___1" becomes "___struct___1" and then "struct", while "krl_Script_Vec"
    // gives "Vec". The size is reduced by one for the terminating zero.
    if (StartsWith(name, SCRIPT_PREFIX))
        name += sizeof(SCRIPT_PREFIX) - 1;
    return StartsWith(name, ANONYMOUS_STRUCT_PREFIX) ? "struct" : name;
}

const char* ScriptName(const CScript* script) { return script != nullptr ? script->name : nullptr; }

// The script a method object runs: the one of its code unit, else the one of its compiled function.
const char* MethodScriptName(const CScriptRef* method)
{
    // A code unit whose index finds no script is not final; the lookup then falls through to the
    // compiled function.
    if (method->code != nullptr) {
        if (const CScript* script = Script_FindByCodeIndex(method->code->index))
            return script->name;
    }
    return method->compiled != nullptr ? ScriptName(Script_FindByFunction(method->compiled)) : nullptr;
}

// Built-ins are tried first, then code indexes below the script base, then script indexes, which
// have the base subtracted. With a base of 100000, index 100001 asks for script 1.
const char* FunctionIndexName(int index)
{
    if (index == -1)
        return nullptr;
    const char* name = nullptr;
    if ((index & FUNCTION_INDEX_MASK) < Function_Count()) {
        Function_GetInfo(index & FUNCTION_INDEX_MASK, &name, nullptr, nullptr);
        return name;
    }
    // Negative indexes also have this bit set: -2 has low bits 0xFFFFFE, beyond any realistic
    // registry size, and ends here before the script lookups.
    if ((index & FUNCTION_INDEX_NOT_BUILTIN) != 0)
        return nullptr;
    if (index < FUNCTION_INDEX_SCRIPT_BASE)
        return ScriptName(Script_FindByCodeIndex(index));
    return ScriptName(Script_Get(index - FUNCTION_INDEX_SCRIPT_BASE));
}

// The name argument 1 of is_instanceof stands for; null when it names no constructor.
const char* ConstructorArgumentName(RValue* args)
{
    // An object that is not a method names no constructor and must not reach the integer
    // conversion below.
    if (args[1].Kind() == VALUE_OBJECT) {
        const WZObjectBase* object = args[1].pObj;
        if (object == nullptr || object->objectKind != OBJECT_KIND_METHOD)
            return nullptr;
        return MethodScriptName(static_cast<const CScriptRef*>(object));
    }
    return FunctionIndexName(WZGI32(args, 1));
}

// The search begins at the prototype, so the object's own class text is never compared. Names must
// match whole, script prefix included, unlike the shortened names instanceof answers.
bool PrototypeChainHasClass(const WZObjectBase* object, const char* name)
{
    for (const WZObjectBase* prototype = object->prototype; prototype != nullptr; prototype = prototype->prototype) {
        if (prototype->classText != nullptr && std::strcmp(prototype->classText, name) == 0)
            return true;
    }
    return false;
}

bool IsInstanceOf(const WZObjectBase* object, const char* name)
{
    if (object->objectKind == OBJECT_KIND_STRUCT)
        return PrototypeChainHasClass(object, name);
    // The kind check makes the cast to an instance valid. The name is compared with the instance's
    // own object definition only.
    if (object->objectKind == OBJECT_KIND_INSTANCE) {
        const CObject* definition = static_cast<const CInstance*>(object)->object;
        return definition != nullptr && definition->name != nullptr && std::strcmp(definition->name, name) == 0;
    }
    // Other kinds match by their fixed name, so a method object is an instance of whatever
    // constructor is named "function".
    const char* kindName = ObjectKindName(object->objectKind);
    return kindName != nullptr && std::strcmp(kindName, name) == 0;
}

}  // namespace

void F_Type_TypeOf(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Unset is refused before the kind name is looked up, and the result is left untouched.
    if (args[0].Kind() == VALUE_UNSET) {
        Error_Raise("typeof : argument is unset");
        return;
    }
    RValue::SetString(&result, RValue::KindName(&args[0]));
}

void F_Type_InstanceOf(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) {
        Error_Raise("too many arguments to instanceof");
        return;
    }
    WZObjectBase* object = ObjectOf(args[0]);
    // A value that is not an object, or an object kind without a name, leaves the result as the
    // caller set it and raises no error.
    if (object == nullptr)
        return;
    const char* name
        = object->objectKind == OBJECT_KIND_STRUCT ? StructConstructorName(object) : ObjectKindName(object->objectKind);
    if (name != nullptr)
        RValue::SetString(&result, name);
}

void F_Type_IsInstanceOf(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Set first so that every early return answers false: is_instanceof gives a boolean even when
    // argument 1 names no constructor or argument 0 is not an object.
    result = false;
    const char* name = ConstructorArgumentName(args);
    if (name == nullptr)
        return;
    const WZObjectBase* object = ObjectOf(args[0]);
    if (object != nullptr)
        result = IsInstanceOf(object, name);
}
