// method, method_get_self, method_get_index, method_call and the method cache.

#include "Files/WorldFunction/Function_Method.h"

#include <algorithm>
#include <vector>

#include "Files/Base/OpenHashMap.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Script/Script.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"

namespace {

constexpr int CACHE_INITIAL_CAPACITY = 16;
// The one instance target that may match nobody without an error; the method is then left unbound.
constexpr int NO_INSTANCE_TARGET = -16;
// Built-ins are looked up by the low 24 bits of an index. The bit just above them keeps an index
// that names no built-in from being tried as a script.
constexpr int FUNCTION_INDEX_LOW_BITS = 0xFFFFFF;
constexpr int FUNCTION_INDEX_NOT_BUILTIN = 0x1000000;

// Unbound script methods by function index. Created on first use, so access goes through
// MethodCache().
HashMap<CScriptRef*>* s_methodCache = nullptr;

HashMap<CScriptRef*>& MethodCache()
{
    if (s_methodCache == nullptr)
        s_methodCache = new HashMap<CScriptRef*>(CACHE_INITIAL_CAPACITY);
    return *s_methodCache;
}

CScriptRef* AsMethod(const RValue& value)
{
    if (value.Kind() != VALUE_OBJECT || value.pObj == nullptr || value.pObj->objectKind != OBJECT_KIND_METHOD)
        return nullptr;
    return static_cast<CScriptRef*>(value.pObj);
}

// Releases what result held before overwriting it. A null object is allowed and gives a value of
// object kind that points to nothing.
void SetObject(RValue& result, WZObjectBase* object)
{
    result.FreeOwned();
    result.pObj = object;
    result.flags = 0;
    result.kind = VALUE_OBJECT;
}

// A null self leaves boundSelf as the method was created with it. Otherwise the collector is told
// of the new reference from method to self once it is stored.
void Bind(CScriptRef* method, WZObjectBase* self)
{
    if (self == nullptr)
        return;
    method->boundSelf.pObj = self;
    method->boundSelf.flags = 0;
    method->boundSelf.kind = VALUE_OBJECT;
    GC_WriteBarrier(method, self);
}

// The context of `method`: what the method binds to (null: unbound); false when no instance answers
// an instance target (reported).
bool ResolveContext(CInstance* self, CInstance* other, RValue* args, WZObjectBase** context)
{
    *context = nullptr;
    const RValue& value = args[0];
    if (value.Kind() == VALUE_UNDEFINED)
        return true;
    if (value.Kind() == VALUE_OBJECT) {
        *context = value.pObj;
        return true;
    }
    const int target = WZGI32(args, 0);
    CInstanceIterator instances(target, self, other, false);
    if (CInstance* instance = instances.Current()) {
        *context = Instance_AsObject(instance);
        return true;
    }
    if (target == NO_INSTANCE_TARGET)
        return true;
    Error_Raise("Unable to find instance for id %d", target);
    return false;
}

CCode* CodeOfScript(const CScript* script)
{
    // The flag bit shares the field with the index and must be removed before the lookup.
    const int index = static_cast<int>(static_cast<uint32_t>(script->codeIndex) & ~CODE_INDEX_FLAG);
    CCode* code = Code_Get(index);
    // A unit that carries a different index from the one asked for counts as no code.
    return code != nullptr && code->index == index ? code : nullptr;
}

// Tries the code unit first and the compiled function second. F_Method takes a null result to mean
// that there is no script to build a new method from.
CScript* ScriptOfMethod(const CScriptRef* method)
{
    if (method->code != nullptr) {
        if (CScript* script = Script_FindByCodeIndex(method->code->index))
            return script;
    }
    return method->compiled != nullptr ? Script_FindByFunction(method->compiled) : nullptr;
}

// The prototype of the structs a script constructs: cached on the script record, else on its code
// unit, else made and named after the script; cached on both afterwards.
WZObjectBase* FunctionPrototype(CScript* script, CCode* code)
{
    WZObjectBase* prototype = script->functionObject;
    if (prototype == nullptr && code != nullptr)
        prototype = code->prototype;
    if (prototype == nullptr)
        prototype = script->GetFunctionObject();
    script->functionObject = prototype;
    if (code != nullptr)
        code->prototype = prototype;
    return prototype;
}

CScriptRef* MakeScriptMethod(RValue& result, CScript* script, WZObjectBase* context)
{
    CScriptRef* method = RValue_MakeScriptRef(&result);
    CCode* code = CodeOfScript(script);
    method->classText = "method";
    WZObjectBase_SetPrototype(method, Method_GetPrototype());
    method->constructPrototype = FunctionPrototype(script, code);
    GC_WriteBarrier(method, method->constructPrototype);
    // The same bit that CodeOfScript strips marks the script as a constructor.
    if ((static_cast<uint32_t>(script->codeIndex) & CODE_INDEX_FLAG) != 0)
        method->objectFlags |= OBJECT_FLAG_CONSTRUCTOR;
    Bind(method, context);
    method->code = code;
    // Code unit and compiled function are both recorded where they exist, since ScriptOfMethod and
    // Method_GetIndex can recognise a method by either.
    if (script->compiledEntry != nullptr)
        method->compiled = CompiledFunction_AsScript(script->compiledEntry);
    return method;
}

// Indexes below the base are code indexes; from the base upwards they are script numbers, so base
// + 3 is script 3. Method_GetIndex returns the second form.
CScript* ScriptOfFunctionIndex(int index)
{
    if (index < FUNCTION_INDEX_SCRIPT_BASE)
        return Script_FindByCodeIndex(index);
    return Script_Get(index - FUNCTION_INDEX_SCRIPT_BASE);
}

void MethodOfFunctionIndex(RValue& result, int index, WZObjectBase* context)
{
    // Only unbound methods are shared through the cache. A bound one carries its context, so
    // reusing it for another call would run it with the wrong self.
    const bool unbound = context == nullptr;
    if (unbound) {
        if (const auto* cached = MethodCache().Find(index)) {
            SetObject(result, cached->value);
            return;
        }
    }
    // Masked to 24 bits, -1 would be looked up as built-in 16777215, so it leaves earlier, with
    // result unchanged.
    if (index == -1)
        return;
    BuiltinFunction function = nullptr;
    int argumentCount = 0;
    if (Function_GetInfo(index & FUNCTION_INDEX_LOW_BITS, nullptr, &function, &argumentCount)) {
        CScriptRef* method = Method_CreateNative(function, argumentCount, false);
        Bind(method, context);
        SetObject(result, method);
        return;
    }
    // For example, 0x1000005 is first looked up as built-in 5; if there is none, result stays as
    // it was and no script is searched.
    if ((index & FUNCTION_INDEX_NOT_BUILTIN) != 0)
        return;
    CScript* script = ScriptOfFunctionIndex(index);
    if (script == nullptr) {
        // An unknown script gives a null object, unlike the exits above that leave result alone.
        SetObject(result, nullptr);
        return;
    }
    CScriptRef* method = MakeScriptMethod(result, script, context);
    if (unbound)
        MethodCache_Insert(index, method);
}

}  // namespace

void MethodCache_Insert(int index, CScriptRef* method)
{
    MethodCache().Insert(index, method);
    // The map holds bare pointers, so the method is made a root to keep the collector from freeing
    // it while it is cached.
    GC_AddRoot(method);
}

// Deletes the table but not the methods in it. Resetting the pointer makes the next lookup build
// an empty table.
void MethodCache_Forget()
{
    delete s_methodCache;
    s_methodCache = nullptr;
}

// Searches the scripts for a method with code or a compiled function, and the built-ins otherwise;
// -1 means no match. Both searches run from the end, so the highest matching index wins.
int Method_GetIndex(CScriptRef* method)
{
    if (method->code != nullptr || method->compiled != nullptr) {
        for (int i = Script_Count() - 1; i >= 0; --i) {
            const CScript* script = Script_Get(i);
            if (script == nullptr)
                continue;
            const bool sameCode = method->code != nullptr
                && (static_cast<uint32_t>(script->codeIndex) & ~CODE_INDEX_FLAG)
                    == static_cast<uint32_t>(method->code->index);
            const bool sameFunction = method->compiled != nullptr && script->compiledEntry != nullptr
                && CompiledFunction_AsScript(script->compiledEntry) == method->compiled;
            if (sameCode || sameFunction)
                return i + FUNCTION_INDEX_SCRIPT_BASE;
        }
        return -1;
    }
    // When two names share a function, the later one is reported: a method made from randomize
    // yields the index of randomise, which is registered right after it.
    for (int i = Function_Count() - 1; i >= 0; --i) {
        BuiltinFunction function = nullptr;
        if (Function_GetInfo(i, nullptr, &function, nullptr) && function == method->native)
            return i;
    }
    return -1;
}

void F_Method(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    WZObjectBase* context = nullptr;
    // The missing instance has already been reported, so result is simply left unchanged.
    if (!ResolveContext(self, other, args, &context))
        return;
    if (args[1].Kind() == VALUE_OBJECT) {
        CScriptRef* function = AsMethod(args[1]);
        if (function == nullptr)
            return;
        // A script method is rebound by building a new one from its script, so the method passed
        // in keeps its own binding.
        CScript* script = ScriptOfMethod(function);
        if (script == nullptr)
            SetObject(result, function);
        else
            MakeScriptMethod(result, script, context);
        return;
    }
    MethodOfFunctionIndex(result, WZGI32(args, 1), context);
}

void F_Method_GetSelf(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (!JS_IsCallable(&args[0]))
        return;
    const RValue& bound = static_cast<CScriptRef*>(args[0].pObj)->boundSelf;
    if (bound.Kind() != VALUE_OBJECT || bound.pObj == nullptr)
        return;
    // A bound instance is returned as its id, any other bound object as the object itself.
    if (bound.pObj->objectKind == OBJECT_KIND_INSTANCE)
        result = Object_AsInstance(bound.pObj)->id;
    else
        SetObject(result, bound.pObj);
}

void F_Method_GetIndex(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CScriptRef* method = AsMethod(args[0]))
        result = Method_GetIndex(method);
}

void F_Method_Call(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (argc <= 1)
        return;
    if (args[1].Kind() != VALUE_ARRAY || args[1].pRefArray == nullptr) {
        Error_Raise("method_call : argument 1 must be an array");
        return;
    }
    RefDynamicArrayOfRValue* array = args[1].pRefArray;
    const int length = Array_Length(array);
    int first = argc > 2 ? WZGI32(args, 2) : 0;
    // With 5 elements, an offset of -2 becomes 3, while -9 becomes -4 and is then raised to 0.
    if (first < 0)
        first += length;
    // An offset still negative after adding the length starts at the first element, as the range
    // rule of the array built-ins does.
    first = std::clamp(first, 0, length);
    // Without a count the whole length is taken, and the cut below reduces it to what remains
    // after the offset.
    int count = argc > 3 ? WZGI32(args, 3) : length;
    int direction = 1;
    if (count < 0) {
        direction = -1;
        // A negative count walks backwards and includes the first element. From offset 3, -2 takes
        // elements 3 and 2; -5 would pass the start, so it is cut to 3 + 1 = 4 elements, 3 down to
        // 0.
        count = count + first < 0 ? first + 1 : -count;
    } else {
        // With 5 elements and offset 3, a count of 9 is cut to 2.
        count = std::min(count, length - first);
    }
    // A backward walk from past the end keeps to the elements that exist.
    std::vector<RValue*> pointers;
    for (int k = 0; k < count; ++k) {
        const int index = first + k * direction;
        // The offset may equal the length after clamping. With 5 elements, offset 5 and count -2
        // visit 5 and 4, and only 4 is kept.
        if (index >= 0 && index < length)
            pointers.push_back(&array->items[index]);
    }
    // The arguments point at the array's own elements, not at copies made here, and their number
    // is what was collected, which can be less than count.
    Method_CallFromScript(self, other, result, static_cast<int>(pointers.size()), &args[0], pointers.data());
}
