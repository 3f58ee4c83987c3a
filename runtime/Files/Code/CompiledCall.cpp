// Calls from compiled code: built-ins by index, extension functions, method values and function indices.

#include <cstring>
#include <new>
#include <optional>

#include "Files/Code/Arguments.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Script/Script.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Value/ArgArray.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"

const RValue g_UndefinedArgument = [] {
    RValue undefined;
    undefined.kind = VALUE_UNDEFINED;
    return undefined;
}();

namespace {

constexpr int INLINE_ARGUMENT_COUNT = 16;

void MakeUndefined(RValue& value)
{
    // The old content is released while kind and payload still describe it; overwriting them first
    // would lose the reference.
    value.FreeOwned();
    value.v64 = 0;
    value.flags = 0;
    value.kind = VALUE_UNDEFINED;
}

// Bit copies of the arguments in one contiguous array; no reference is taken or released.
class BorrowedArguments {
public:
    // Up to 16 arguments are copied into the inline buffer and 17 or more into a heap block. With
    // argc 0 args is never read, so it may be null.
    BorrowedArguments(int argc, RValue** args)
    {
        if (argc > INLINE_ARGUMENT_COUNT)
            m_values = static_cast<RValue*>(Mem_Alloc(sizeof(RValue) * static_cast<size_t>(argc)));
        for (int i = 0; i < argc; ++i)
            memcpy(static_cast<void*>(&m_values[i]), args[i], sizeof(RValue));
    }
    ~BorrowedArguments()
    {
        // Only the block is given back. No RValue destructor runs, because the caller's values
        // still own the references behind these bits.
        if (m_values != reinterpret_cast<RValue*>(m_inline))
            Mem_Free(m_values);
    }
    BorrowedArguments(const BorrowedArguments&) = delete;
    BorrowedArguments& operator=(const BorrowedArguments&) = delete;

    RValue* Values() { return m_values; }

private:
    alignas(RValue) unsigned char m_inline[sizeof(RValue) * INLINE_ARGUMENT_COUNT];
    RValue* m_values = reinterpret_cast<RValue*>(m_inline);
};

// Counted copies of the arguments, released (left undefined) on every exit.
class CountedArguments {
public:
    CountedArguments(int argc, RValue** args) { ArgArray_Build(&m_array, argc, 0, args); }
    ~CountedArguments() { ArgArray_Free(&m_array); }
    CountedArguments(const CountedArguments&) = delete;
    CountedArguments& operator=(const CountedArguments&) = delete;

    RValue* Values() { return ArgArray_Values(&m_array); }

private:
    ArgArray m_array{};
};

// Counted copies of an extension call's arguments: on the stack up to the 16 a library procedure
// takes, so the call allocates nothing; a built-in-form procedure may take more, from the heap.
class ExtensionArguments {
public:
    ExtensionArguments(int argc, RValue** args) : m_count(argc > 0 ? argc : 0)
    {
        if (m_count > ON_STACK) {
            // From 17 arguments on, m_heap holds all of them and no stack slot is constructed,
            // which is why the destructor skips the slots when m_heap is set.
            m_heap.emplace(argc, args);
            return;
        }
        for (int i = 0; i < m_count; ++i)
            new (&m_stack[i].value) RValue(*args[i]);
    }
    ~ExtensionArguments()
    {
        for (int i = 0; !m_heap && i < m_count; ++i)
            m_stack[i].value.~RValue();
    }
    ExtensionArguments(const ExtensionArguments&) = delete;
    ExtensionArguments& operator=(const ExtensionArguments&) = delete;

    RValue* Values() { return m_heap ? m_heap->Values() : &m_stack[0].value; }

private:
    static constexpr int ON_STACK = 16;
    // Only the slots of the arguments are made and released.
    union Slot {
        // RValue has its own constructor and destructor, so the union needs these empty ones;
        // placement new and the explicit destructor call handle the slots in use.
        Slot() { }
        ~Slot() { }
        RValue value;
    };
    // Values() hands out the first slot as the start of an RValue array, so the slots must have
    // the same stride.
    static_assert(sizeof(Slot) == sizeof(RValue));
    int m_count;
    Slot m_stack[ON_STACK];
    std::optional<CountedArguments> m_heap;
};

bool IsFunctionIndex(int index)
{
    // With four built-ins, 3 is accepted and 4 is not; 100000 is accepted only if that script
    // exists.
    if (index < 0)
        return false;
    if (index < Function_Count())
        return true;
    return index >= FUNCTION_INDEX_SCRIPT_BASE && Script_Exists(index);
}

bool IsNumberKind(uint32_t kind)
{
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

CScriptRef* MethodObjectOf(const RValue* value)
{
    // The order matters: pObj means something only for an object value, and objectKind can be read
    // only once pObj is known not to be null.
    if (value->Kind() != VALUE_OBJECT || value->pObj == nullptr || value->pObj->objectKind != OBJECT_KIND_METHOD)
        return nullptr;
    return static_cast<CScriptRef*>(value->pObj);
}

}  // namespace

RValue& Function_CallBuiltin(CInstance* self, CInstance* other, RValue& result, int argc, int index, RValue** args)
{
    // Done before the index is resolved, so an unknown index also leaves the result undefined.
    MakeUndefined(result);
    BuiltinSite site;
    if (!Function_ResolveSite(&site, index)) {
        Error_Raise("unknown built-in function index %d", index);
        return result;
    }
    if (argc < 0)
        argc = 0;
    BorrowedArguments borrowed(argc, args);
    Function_CallSite(site, result, self, other, argc, borrowed.Values());
    return result;
}

RValue& Extension_Call(CInstance* self, CInstance* other, RValue& result, int argc, int id, RValue** args)
{
    // The copies live until the function returns, so the arguments stay referenced during the
    // whole call. Id 500003 reaches the service as index 3.
    ExtensionArguments copies(argc, args);
    g_PlatformServices.callExtensionFunction(
        self, other, id - FUNCTION_INDEX_EXTENSION_BASE, argc, copies.Values(), &result);
    return result;
}

RValue& Method_CallFromScript(
    CInstance* self, CInstance* other, RValue& result, int argc, const RValue* callee, RValue** args)
{
    // Declared outside the branch because callee may point to it until the call has finished.
    RValue wrapped;
    if (IsNumberKind(callee->Kind())) {
        const int index = callee->ToInt32();
        if (!IsFunctionIndex(index)) {
            Error_Raise("attempting to call invalid function with script index %d", index);
            return result;
        }
        Method_FromFunctionIndex(self, other, &wrapped, index);
        callee = &wrapped;
    }
    CScriptRef* method = MethodObjectOf(callee);
    if (method == nullptr) {
        Error_Raise("argument is not a method, unable to call");
        return result;
    }
    // Reset only after both callee checks, so a call that is refused keeps the caller's previous
    // result.
    MakeUndefined(result);
    if (method->compiled != nullptr) {
        const RValue& bound = method->boundSelf;
        // The bound object wins over the caller's self; a method whose boundSelf is unset,
        // undefined or null runs with the caller's. The other instance is passed on unchanged in
        // both cases.
        CInstance* callSelf
            = bound.Kind() == VALUE_OBJECT && bound.pObj != nullptr ? Object_AsInstance(bound.pObj) : self;
        method->compiled(callSelf, other, result, argc, args);
    } else {
        // Method_Invoke takes contiguous values, not the pointer array that compiled functions
        // read, so the arguments are copied here.
        CountedArguments copies(argc, args);
        Method_Invoke(Instance_AsObject(self), Instance_AsObject(other), &result, method, argc, copies.Values());
    }
    return result;
}

bool RValue_IsMethodOrFunction(const RValue* value)
{
    if (MethodObjectOf(value) != nullptr)
        return true;
    return IsNumberKind(value->Kind()) && IsFunctionIndex(value->ToInt32());
}

void Method_FromFunctionIndex(CInstance* self, CInstance* other, RValue* out, int index)
{
    static int s_methodBuiltin = -1;
    const char* name = nullptr;
    // The cached index is checked by name on each call, since a registry filled anew may hold
    // another built-in there. A failed lookup short-circuits before strcmp sees the null name.
    if (!Function_GetInfo(s_methodBuiltin, &name, nullptr, nullptr) || strcmp(name, "method") != 0)
        s_methodBuiltin = Function_FindBuiltin("method");
    if (s_methodBuiltin < 0) {
        MakeUndefined(*out);
        return;
    }
    // The arguments of the built-in are the context and then the function index. An undefined
    // context asks for an unbound method.
    RValue context;
    context.kind = VALUE_UNDEFINED;
    RValue function(static_cast<double>(index));
    RValue* arguments[] = {&context, &function};
    Function_CallBuiltin(self, other, *out, 2, s_methodBuiltin, arguments);
}
