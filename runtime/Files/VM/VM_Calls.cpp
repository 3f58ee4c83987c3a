// "call", "ret", "exit" and the with blocks ("pushenv", "popenv").

#include <algorithm>
#include <cstring>
#include <vector>

#include "Files/Profiler/Profiler.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Code/Arguments.h"
#include "Files/Value/Array.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Value/Error.h"
#include "Files/Code/StackTrace.h"
#include "Files/Code/With.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Script/Script.h"
#include "Files/Services/CodeServices.h"
#include "Files/VM/VM_Fast.h"
#include "Files/VM/VM_Frames.h"
#include "Files/VM/VM_Methods.h"
#include "Files/VM/VM_Operands.h"

namespace {

// The name of the running built-in, the array owner and the stack-trace frame, restored on every exit.
class BuiltinCallScope {
public:
    explicit BuiltinCallScope(const char* name) : m_name(name), m_savedOwner(g_CurrentArrayOwner)
    {
        StackTrace_Push(&m_frame, name, -1);
    }
    ~BuiltinCallScope()
    {
        StackTrace_Pop(&m_frame);
        g_CurrentArrayOwner = m_savedOwner;
    }
    BuiltinCallScope(const BuiltinCallScope&) = delete;
    BuiltinCallScope& operator=(const BuiltinCallScope&) = delete;

private:
    BuiltinNameScope m_name;
    ArrayOwnerToken m_savedOwner;
    StackTraceFrame m_frame{};
};

// Releases the argc argument slots at args and puts the result in the last one (pushed when there
// are none); answers the new stack pointer. Inline: every built-in call from bytecode ends with it.
[[gnu::always_inline]] inline uint8_t* StoreCallResult(uint8_t* args, int argc, RValue& result)
{
    for (int i = 0; i < argc; ++i)
        VM_ValueAt(args + 16 * i)->FreeOwned();
    uint8_t* slot = argc > 0 ? args + 16 * (argc - 1) : args - 16;
    std::memcpy(static_cast<void*>(slot), &result, sizeof(RValue));
    result.kind = VALUE_UNSET;
    return slot;
}

// Calls a built-in (its registry index, function and name) over the argc arguments at sp; answers the
// stack pointer with the result in place of the arguments.
[[gnu::always_inline]] inline uint8_t* CallResolved(
    int index, BuiltinFunction function, const char* name, int argc, uint8_t* sp, VMExec* run)
{
    RValue result;
    result.kind = VALUE_UNDEFINED;
    {
        BuiltinCallScope scope(name);
        ProfilerScope profiled(PROFILE_BUILTIN, index);
        function(result, Object_AsInstance(run->self), Object_AsInstance(run->other), argc, VM_ValueAt(sp));
    }
    g_VMCurrentRun = run;
    return StoreCallResult(sp, argc, result);
}

uint8_t* CallBuiltin(int index, int argc, uint8_t* sp, VMExec* run)
{
    const char* name = nullptr;
    BuiltinFunction function = nullptr;
    if (!Function_GetInfo(index, &name, &function, nullptr) || function == nullptr) {
        VM_RaiseError(run, "call to non-existent function %d", index);
        return sp;
    }
    return CallResolved(index, function, name, argc, sp, run);
}

// A script without bytecode runs as compiled code, its arguments borrowed from the stack.
uint8_t* CallCompiledScript(CScript* script, int argc, uint8_t* sp, VMExec* run)
{
    std::vector<RValue*> pointers(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i)
        pointers[static_cast<size_t>(i)] = VM_ValueAt(sp + 16 * i);
    RValue result;
    result.kind = VALUE_UNDEFINED;
    CompiledFunction_AsScript(script->compiledEntry)(
        Object_AsInstance(run->self), Object_AsInstance(run->other), result, argc, pointers.data());
    g_VMCurrentRun = run;
    SetArgumentsOf(run);
    return StoreCallResult(sp, argc, result);
}

uint8_t* CallScript(int index, int argc, uint8_t* sp, VMExec* run)
{
    CScript* script = Script_Get(index);
    if (script != nullptr && script->code == nullptr && script->compiledEntry != nullptr)
        return CallCompiledScript(script, argc, sp, run);
    return VM_CallScript(script != nullptr ? script->code : nullptr, argc, sp, sp, run, nullptr);
}

uint8_t* CallExtension(int id, int argc, uint8_t* sp, VMExec* run)
{
    std::vector<RValue*> pointers(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i)
        pointers[static_cast<size_t>(i)] = VM_ValueAt(sp + 16 * i);
    RValue result;
    result.kind = VALUE_UNDEFINED;
    Extension_Call(Object_AsInstance(run->self), Object_AsInstance(run->other), result, argc, id, pointers.data());
    g_VMCurrentRun = run;
    return StoreCallResult(sp, argc, result);
}

uint8_t* CallIndex(int function, int argc, uint8_t* sp, VMExec* run)
{
    if (function >= 0 && function < FUNCTION_INDEX_SCRIPT_BASE)
        return CallBuiltin(function, argc, sp, run);
    if (function == 499999) {
        if (argc < 1) {
            VM_RaiseError(run, "call to non-existent script\n");
            return sp;
        }
        const int32_t target = VM_ValueAt(sp)->ToInt32();
        VM_ValueAt(sp)->FreeOwned();
        return CallIndex(target, argc - 1, sp + 16, run);
    }
    if (function >= FUNCTION_INDEX_SCRIPT_BASE && function <= FUNCTION_INDEX_EXTENSION_BASE)
        return CallScript(function - FUNCTION_INDEX_SCRIPT_BASE, argc, sp, run);
    if (function > FUNCTION_INDEX_EXTENSION_BASE)
        return CallExtension(function, argc, sp, run);
    VM_RaiseError(run, "call to non-existent function %d", function);
    return sp;
}

// The self of a method value call: the bound self, else the self value (an object, or a target whose
// first instance is taken), else the caller's.
WZObjectBase* CallSelf(const CScriptRef* method, const RValue* selfValue, VMExec* run)
{
    if (method->boundSelf.Kind() == VALUE_OBJECT && method->boundSelf.pObj != nullptr)
        return method->boundSelf.pObj;
    if (selfValue->Kind() == VALUE_OBJECT || selfValue->Kind() == VALUE_PTR)
        return selfValue->pObj != nullptr ? selfValue->pObj : run->self;
    WZObjectBase* target = g_CodeServices.instanceByTarget(run->self, run->other, selfValue->ToInt32());
    return target != nullptr ? target : run->self;
}

// A method whose function is interpreted code gets a frame in this loop: its arguments are the bound
// ones, the given ones and undefined up to its length, laid so that they end where the given ones
// did, so the result lands where a call's result goes.
uint8_t* CallMethodCode(CScriptRef* method, int argc, uint8_t* sp, VMExec* run)
{
    CCode* code = method->code;
    VMBuffer* buffer = code->vmBuffer;
    WZObjectBase* self = CallSelf(method, VM_ValueAt(sp + 16), run);
    VM_ValueAt(sp)->FreeOwned();
    VM_ValueAt(sp + 16)->FreeOwned();
    const VMBoundArguments bound = VM_BoundArguments(method);
    const int given = bound.count + argc;
    const int count = std::max(given, VM_MethodLength(method));
    const int padding = count - given;
    const ptrdiff_t endOffset = 32 + 16 * argc;
    sp = VM_Reserve(sp, run, 16 * count + static_cast<int32_t>(sizeof(VMFrame)));
    uint8_t* const end = sp + endOffset;
    uint8_t* const start = end - 16 * count;
    std::memmove(end - 16 * (argc + padding), end - 16 * argc, 16 * static_cast<size_t>(argc));
    for (int i = 0; i < bound.count; ++i)
        VM_CopyValue(start + 16 * i, &bound.items[i]);
    for (int i = 0; i < padding; ++i)
        VM_InitValue(end - 16 * (padding - i), 0.0, VALUE_UNDEFINED);
    WZObjectBase* locals = VM_MethodLocals(method, buffer, count, reinterpret_cast<RValue*>(start));
    // The callee's self is in place while its frame opens (constructor code swaps its statics), and
    // the frame then keeps the caller's for the return.
    WZObjectBase* const callerSelf = run->self;
    run->self = self;
    const int32_t depth = run->depth;
    uint8_t* frame = VM_CallScript(code, count, start, start, run, locals);
    if (run->depth == depth) {
        run->self = callerSelf;
        Locals_Release(locals);
        return frame;
    }
    VM_FrameAt(frame)->self = callerSelf;
    // The frame owns a locals object made for it unless the object must outlive the call.
    if (locals != nullptr && !VM_LocalsOutliveTheCall(buffer))
        run->localsSupplied = 0;
    VM_SetVariableFrame(run);
    return frame;
}

// A function value: top the callee, below it the self value, then the arguments.
uint8_t* CallValue(int argc, uint8_t* sp, VMExec* run)
{
    RValue* callee = VM_ValueAt(sp);
    RValue* selfValue = VM_ValueAt(sp + 16);
    uint8_t* args = sp + 32;
    if (!RValue_IsMethodOrFunction(callee)) {
        if (callee->Kind() == VALUE_UNSET)
            ReferenceError_Throw("Invalid callv target");
        else
            Error_Raise("Invalid callv target #2");
        callee->FreeOwned();
        selfValue->FreeOwned();
        RValue nothing;
        nothing.kind = VALUE_UNDEFINED;
        return StoreCallResult(args, argc, nothing) + (argc > 0 ? 0 : 0);
    }
    if (callee->Kind() == VALUE_OBJECT && callee->pObj != nullptr && callee->pObj->objectKind == OBJECT_KIND_METHOD) {
        auto* method = static_cast<CScriptRef*>(callee->pObj);
        if (method->code != nullptr && method->code->vmBuffer != nullptr)
            return CallMethodCode(method, argc, sp, run);
    }
    WZObjectBase* self = run->self;
    if ((selfValue->Kind() == VALUE_OBJECT || selfValue->Kind() == VALUE_PTR) && selfValue->pObj != nullptr)
        self = selfValue->pObj;
    std::vector<RValue*> pointers(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i)
        pointers[static_cast<size_t>(i)] = VM_ValueAt(args + 16 * i);
    RValue result;
    result.kind = VALUE_UNDEFINED;
    Method_CallFromScript(
        Object_AsInstance(self), Object_AsInstance(run->other), result, argc, callee, pointers.data());
    g_VMCurrentRun = run;
    callee->FreeOwned();
    selfValue->FreeOwned();
    VM_InitValue(sp, 0.0, VALUE_UNDEFINED);
    VM_InitValue(sp + 16, 0.0, VALUE_UNDEFINED);
    if (argc == 0) {
        std::memcpy(static_cast<void*>(selfValue), &result, sizeof(RValue));
        result.kind = VALUE_UNSET;
        return sp + 16;
    }
    return StoreCallResult(args, argc, result);
}

}  // namespace

void SetArgumentsOf(VMExec* run)
{
    g_CurrentArgs = run->args;
    g_CurrentArgCount = run->argCount;
}

uint8_t* DoCall(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    const int argc = static_cast<int>(word & 0xFFFF);
    switch (VM_FirstType(word)) {
    case VM_INT:
        return CallIndex(VM_Read<int32_t>(operand), argc, sp, run);
    case VM_VAR:
        return CallValue(argc, sp, run);
    default:
        VM_RaiseError(run, "DoCall :: Execution Engine type error");
        return sp;
    }
}

uint8_t* DoCallBuiltinFast(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    return CallBuiltin(VM_Read<int32_t>(operand), static_cast<int>(word & 0xFFFF), sp, run);
}

VMStep VM_CallBuiltinStep(uint8_t* sp, const VMEntry* entry, VMExec* run)
{
    run->ordinal = VM_OrdinalOf(run, entry) + 1;
    const int argc = static_cast<int>(VM_Read<uint32_t>(entry->at) & 0xFFFF);
    const int index = VM_Read<int32_t>(entry->at + 4);
    BuiltinSite& site = run->buffer->sites[entry->jump];
    if (Function_SiteIsCurrent(site, index) || Function_ResolveSite(&site, index))
        sp = CallResolved(index, site.function, site.name, argc, sp, run);
    else
        VM_RaiseError(run, "call to non-existent function %d", index);
    const int32_t next = VM_Settle(run, entry->next);
    // A result dropped at once ("popz" next) goes without a round of the loop.
    const VMEntry* following = entry + 1;
    if (next == entry->next && following->step == VM_PopValueStep)
        return VM_PopValueStep(sp, following, run);
    return {sp, next};
}

// A script whose bytecode is decoded, called with at least its declared arguments, gets its frame
// opened here over the pushed arguments; every other case takes the general call.
uint8_t* DoCallScriptFast(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    const int index = VM_Read<int32_t>(operand) - FUNCTION_INDEX_SCRIPT_BASE;
    const int argc = static_cast<int>(word & 0xFFFF);
    if (uint8_t* frame = VM_OpenScriptFrame(index, argc, sp, run); frame != nullptr)
        return frame;
    return CallScript(index, argc, sp, run);
}

// ---- Returns ----

uint8_t* DoRet(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    const uint32_t type = VM_FirstType(word);
    if (type == VM_VAR && run->depth > 0)
        return VM_ReturnValue(run, sp);
    // A raw 4- or 8-byte result becomes a value of its kind.
    RValue value;
    value.kind = VALUE_UNDEFINED;
    int32_t size = 0;
    if (type == VM_VAR) {
        std::memcpy(static_cast<void*>(&value), sp, sizeof(RValue));
        size = 16;
    } else if (type <= VM_STRING) {
        VM_SlotToValue(&value, sp, type);
        size = VM_SlotSize(type);
    }
    if (run->depth > 0) {
        uint8_t* slot = VM_CloseFrame(run) - 16;
        std::memcpy(static_cast<void*>(slot), &value, sizeof(RValue));
        value.kind = VALUE_UNSET;
        return slot;
    }
    sp += size;
    sp -= 16;
    std::memcpy(static_cast<void*>(sp), &value, sizeof(RValue));
    value.kind = VALUE_UNSET;
    VM_Jump(run, run->codeSize);
    return sp;
}

uint8_t* DoExit(uint32_t, uint8_t* sp, const uint8_t*, VMExec* run)
{
    if (run->depth == 0) {
        VM_Jump(run, run->codeSize);
        return sp;
    }
    uint8_t* slot = VM_PopFrame(run) - 16;
    VM_InitValue(slot, 0.0, VALUE_UNDEFINED);
    return slot;
}

// ---- With blocks ----
// The block's frame on the stack is a WithIterator; "pushenv" branches to its "popenv" when there is
// nothing to visit, and "popenv" branches back to the block's start while targets remain.

uint8_t* DoPushEnv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    RValue target;
    if ((word & 0x800000) != 0) {
        RValue* top = VM_ValueAt(sp);
        if (top->Kind() != VALUE_OBJECT) {
            VM_RaiseError(run, "FOo");
            top->FreeOwned();
            return sp + 16;
        }
        std::memcpy(static_cast<void*>(&target), top, sizeof(RValue));
        sp += 16;
    } else {
        const int32_t code = VM_Read<int32_t>(sp);
        sp += 4;
        if (code == -9) {
            std::memcpy(static_cast<void*>(&target), sp, sizeof(RValue));
            sp += 16;
        } else if (code == -5 || code == -7) {
            VM_RaiseError(
                run, code == -5 ? "Cannot use global in with statement" : "Cannot use local in with statement");
            return sp;
        } else {
            target = static_cast<double>(code);
        }
    }
    sp = VM_Reserve(sp, run, static_cast<int32_t>(sizeof(WithIterator)));
    sp -= sizeof(WithIterator);
    auto* iterator = reinterpret_cast<WithIterator*>(sp);
    CInstance* self = Object_AsInstance(run->self);
    CInstance* other = Object_AsInstance(run->other);
    const int count = WithIterator_Begin(iterator, &self, &other, &target);
    run->self = Instance_AsObject(self);
    run->other = Instance_AsObject(other);
    VM_SetVariableFrame(run);
    if (count <= 0)
        VM_Jump(run, VM_Executing(run) + VM_BranchOffset(word));
    return sp;
}

uint8_t* DoPopEnv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* run)
{
    auto* iterator = reinterpret_cast<WithIterator*>(sp);
    CInstance* self = Object_AsInstance(run->self);
    CInstance* other = Object_AsInstance(run->other);
    if (((word >> 16) & 0xFF) != 0xF0 && WithIterator_Next(iterator, &self)) {
        run->self = Instance_AsObject(self);
        VM_SetVariableFrame(run);
        VM_Jump(run, VM_Executing(run) + VM_BranchOffset(word));
        return sp;
    }
    WithIterator_End(iterator, &self, &other);
    run->self = Instance_AsObject(self);
    run->other = Instance_AsObject(other);
    VM_SetVariableFrame(run);
    return sp + sizeof(WithIterator);
}
