#pragma once
// Opening and closing script frames. Inline, because every bytecode-to-bytecode call and return runs
// them: the call handler opens a frame in place over the arguments its caller pushed, and "ret"
// closes it, with no call through another layer on the way.

#include "Files/Code/ArgArray.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Array.h"
#include "Files/Script/Code.h"
#include "Files/VM/VM_CodeEntry.h"
#include "Files/VM/VM_Internal.h"

inline uint8_t* VM_StackEnd(const VMExec* run) { return run->stack + run->stackSize; }

// The name of the running code: a called frame's code unit names itself, so calls keep no name.
inline const char* VM_RunningName(const VMExec* run)
{
    if (run->depth == 0 || run->code == nullptr)
        return run->name;
    return run->code->name != nullptr ? run->code->name : "<code>";
}

// A frame whose tag is gone: the run cannot go on, the process stops.
[[noreturn]] void VM_FrameDamaged();

inline VMFrame* VM_FrameAt(uint8_t* address)
{
    auto* frame = reinterpret_cast<VMFrame*>(address);
    if (frame->tag != VM_FRAME_TAG)
        VM_FrameDamaged();
    return frame;
}

// The tables of the buffer that now runs; a buffer that cannot decode was refused before it ran. A
// call or return within one buffer (recursion) keeps the tables the run has.
inline void VM_TakeTables(VMExec* run, VMBuffer* buffer)
{
    if (run->buffer == buffer)
        return;
    run->buffer = buffer;
    run->block = buffer->block;
    run->codeSize = buffer->size;
    run->entries = buffer->entries;
    run->handlers = buffer->handlers;
    run->offsets = buffer->offsets;
    run->follows = buffer->follows;
    run->index = buffer->index;
    run->instructionCount = buffer->instructionCount;
}

// The runtime's current arguments and array owner become the running frame's.
inline void VM_SetFrameGlobals(const VMExec* run)
{
    g_CurrentArgs = run->args;
    g_CurrentArgCount = run->argCount;
    g_CurrentArrayOwner = reinterpret_cast<ArrayOwnerToken>(run->self);
}

void VM_FreeTryRecords(VMFrame* frame);

// Opens a frame for a code unit whose buffer is decoded, over argc argument slots at argsAddress (at
// least the code's declared count), room for the frame below them already made. Answers the new
// stack pointer.
inline uint8_t* VM_OpenFrame(
    CCode* code, VMBuffer* buffer, int argc, uint8_t* argsAddress, VMExec* run, WZObjectBase* locals)
{
    auto* frame = reinterpret_cast<VMFrame*>(argsAddress - sizeof(VMFrame));
    // Field by field: the spare bytes need no clearing, and clearing all 120 is slow.
    frame->tag = VM_FRAME_TAG;
    frame->savedStatics = nullptr;
    frame->tryRecord = nullptr;
    frame->resumeOrdinal = run->ordinal;
    frame->argCount = run->argCount;
    frame->callerFrame = run->frame;
    frame->localsSupplied = run->localsSupplied;
    frame->callerArgs = run->args;
    frame->self = run->self;
    frame->other = run->other;
    frame->code = run->code;
    frame->buffer = run->buffer;
    frame->locals = run->locals;

    run->code = code;
    run->frame = reinterpret_cast<uint8_t*>(frame);
    run->args = reinterpret_cast<RValue*>(argsAddress);
    run->argCount = argc;
    VM_TakeTables(run, buffer);
    run->ordinal = 0;  // the code starts with its first instruction (or, when empty, with its end)
    // Code without locals marks them supplied, so none is made on first use.
    const bool noLocals = (buffer->CodeFlags() & VM_CODE_NO_LOCALS) != 0;
    run->locals = noLocals ? nullptr : locals;
    run->localsSupplied = noLocals || locals != nullptr ? 1 : 0;
    // A call keeps self, so the variable access already has the frame's self.
    VM_SetFrameGlobals(run);
    ++run->depth;
    if (__builtin_expect(VM_EntryNeedsWork(code, buffer->CodeFlags(), run->self), 0))
        VM_EnterCode(run, frame);
    return reinterpret_cast<uint8_t*>(frame);
}

// Closes the running frame: the caller's stack pointer with the callee's arguments popped. Always
// inline: a return through a call would save and restore most registers for it.
[[gnu::always_inline]] inline uint8_t* VM_CloseFrame(VMExec* run)
{
    VMFrame* frame = VM_FrameAt(run->frame);
    --run->depth;
    RValue* const calleeArgs = run->args;
    const int32_t calleeCount = run->argCount;
    uint8_t* const after = reinterpret_cast<uint8_t*>(calleeArgs) + 16 * calleeCount;
    if (frame->code == nullptr && frame->buffer == nullptr)
        return run->frame + sizeof(VMFrame);
    const CCode* const closing = run->code;
    WZObjectBase* const calleeSelf = run->self;
    const bool selfChanges = run->self != frame->self;
    run->self = frame->self;
    run->other = frame->other;
    run->code = frame->code;
    run->frame = frame->callerFrame;
    if (run->localsSupplied == 0 && run->locals != nullptr)
        Locals_Release(run->locals);
    run->locals = frame->locals;
    run->localsSupplied = frame->localsSupplied;
    VM_TakeTables(run, frame->buffer);
    run->ordinal = frame->resumeOrdinal;
    if (frame->tryRecord != nullptr)
        VM_FreeTryRecords(frame);
    for (int32_t i = 0; i < calleeCount; ++i) {
        calleeArgs[i].FreeOwned();
        VM_InitValue(reinterpret_cast<uint8_t*>(&calleeArgs[i]), 0.0, VALUE_UNDEFINED);
    }
    run->args = frame->callerArgs;
    run->argCount = frame->argCount;
    VM_SetFrameGlobals(run);
    // The variable access is told only of a self that changes (a with block left by a return).
    if (selfChanges)
        VM_SetVariableFrame(run);
    if (__builtin_expect(VM_ReturnNeedsWork(closing, run->code, calleeSelf), 0))
        VM_LeaveCode(run, frame, closing, calleeSelf);
    return after;
}

// A called script's value (the 16-byte slot at sp) returned to its caller: closes the frame and answers
// the caller's stack pointer with the value on top. The value moves field by field: the slot was just
// written that way, and one wide read of narrower writes waits for them to reach the cache.
[[gnu::always_inline]] inline uint8_t* VM_ReturnValue(VMExec* run, const uint8_t* sp)
{
    const RValue* top = reinterpret_cast<const RValue*>(sp);
    const int64_t bits = top->v64;
    const uint32_t flags = top->flags;
    const uint32_t kind = top->kind;
    RValue* slot = VM_ValueAt(VM_CloseFrame(run) - 16);
    slot->v64 = bits;
    slot->flags = flags;
    slot->kind = kind;
    return reinterpret_cast<uint8_t*>(slot);
}
