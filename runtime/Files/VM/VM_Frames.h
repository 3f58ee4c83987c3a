#pragma once
// Opening and closing script frames. Inline, because every bytecode-to-bytecode call and return runs
// them: the call handler opens a frame in place over the arguments its caller pushed, and "ret"
// closes it, with no call through another layer on the way.

#include "Files/Code/Arguments.h"
#include "Files/Script/Code.h"
#include "Files/Script/Script.h"
#include "Files/VM/VM_CodeEntry.h"
#include "Files/VM/VM_Internal.h"
#include "Files/Value/ArgArray.h"
#include "Files/Value/Array.h"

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
// least the code's declared count), room for the frame below them already made, all but the entry
// work (VM_EntryNeedsWork tells when the caller must run VM_EnterCode). Answers the new stack pointer.
[[gnu::always_inline]] inline uint8_t* VM_SwitchToFrame(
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
    return reinterpret_cast<uint8_t*>(frame);
}

// Opens a frame with its entry work done.
inline uint8_t* VM_OpenFrame(
    CCode* code, VMBuffer* buffer, int argc, uint8_t* argsAddress, VMExec* run, WZObjectBase* locals)
{
    uint8_t* const frame = VM_SwitchToFrame(code, buffer, argc, argsAddress, run, locals);
    if (__builtin_expect(VM_EntryNeedsWork(code, buffer->CodeFlags(), run->self), 0))
        VM_EnterCode(run, reinterpret_cast<VMFrame*>(frame));
    return frame;
}

// The code of script `index` when a direct call with argc arguments can open its frame: its bytecode
// decoded, at least its declared arguments, no tracing. Null when the general call decides.
[[gnu::always_inline]] inline CCode* VM_DirectScript(int index, int argc)
{
    const CScript* script = Script_Get(index);
    CCode* code = script != nullptr ? script->code : nullptr;
    VMBuffer* buffer = code != nullptr ? code->vmBuffer : nullptr;
    if (buffer == nullptr || buffer->handlers == nullptr || argc < buffer->ArgumentCount() || g_VMTrace)
        return nullptr;
    return code;
}

// A direct call of script `index` whose bytecode is decoded, with at least its declared arguments: its
// frame opened over the argc slots the caller pushed at sp, the new stack pointer answered. Null when
// the general call decides (no bytecode, not decoded, missing arguments, tracing). The loop left at
// least its margin below sp, more than a frame needs.
[[gnu::always_inline]] inline uint8_t* VM_OpenScriptFrame(int index, int argc, uint8_t* sp, VMExec* run)
{
    CCode* code = VM_DirectScript(index, argc);
    return code != nullptr ? VM_OpenFrame(code, code->vmBuffer, argc, sp, run, nullptr) : nullptr;
}

inline bool VM_AnyOwns(const RValue* values, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        if (values[i].OwnsReference())
            return true;
    }
    return false;
}

// Closing the running frame needs none of the rare work: self is the caller's (no with block left by
// the return), no try record, no locals object of the frame's own, no argument that owns anything,
// no statics to put back or to follow. One inline test, so a plain return calls nothing.
[[gnu::always_inline]] inline bool VM_PlainClose(const VMExec* run, const VMFrame* frame)
{
    if (run->self != frame->self || frame->tryRecord != nullptr || (run->localsSupplied == 0 && run->locals != nullptr))
        return false;
    const RValue* const args = run->args;
    const int32_t count = run->argCount;
    // One argument is the common case: a test without a loop.
    if (count == 1 ? args[0].OwnsReference() : VM_AnyOwns(args, count))
        return false;
    return !VM_ReturnNeedsWork(run->code, frame->code, run->self);
}

// The caller's state back from the frame, self apart; answers the caller's stack pointer with the
// callee's argument slots popped (left as dead stack).
[[gnu::always_inline]] inline uint8_t* VM_RestoreCaller(VMExec* run, const VMFrame* frame)
{
    uint8_t* const after = reinterpret_cast<uint8_t*>(run->args) + 16 * run->argCount;
    --run->depth;
    run->other = frame->other;
    run->code = frame->code;
    run->frame = frame->callerFrame;
    run->locals = frame->locals;
    run->localsSupplied = frame->localsSupplied;
    VM_TakeTables(run, frame->buffer);
    run->ordinal = frame->resumeOrdinal;
    run->args = frame->callerArgs;
    run->argCount = frame->argCount;
    VM_SetFrameGlobals(run);
    return after;
}

// The close with the rare work (out of line).
uint8_t* VM_CloseFrameFully(VMExec* run, VMFrame* frame);

// Closes a called frame (never the outermost: depth > 0): the caller's stack pointer with the callee's
// arguments popped.
[[gnu::always_inline]] inline uint8_t* VM_CloseFrame(VMExec* run)
{
    VMFrame* frame = VM_FrameAt(run->frame);
    if (__builtin_expect(!VM_PlainClose(run, frame), 0))
        return VM_CloseFrameFully(run, frame);
    return VM_RestoreCaller(run, frame);
}

// Moves the value at `from` to the slot below `after` and answers that slot. Field by field: the value
// was just written that way, and one wide read of narrower writes waits for them to reach the cache.
[[gnu::always_inline]] inline uint8_t* VM_MoveResult(const uint8_t* from, uint8_t* after)
{
    const RValue* top = reinterpret_cast<const RValue*>(from);
    const int64_t bits = top->v64;
    const uint32_t flags = top->flags;
    const uint32_t kind = top->kind;
    RValue* slot = VM_ValueAt(after - 16);
    slot->v64 = bits;
    slot->flags = flags;
    slot->kind = kind;
    return reinterpret_cast<uint8_t*>(slot);
}

// A return of a value with the rare work (out of line).
uint8_t* VM_ReturnValueFully(VMExec* run, const uint8_t* sp);

// A called script's value (the 16-byte slot at sp) returned to its caller: closes the frame and answers
// the caller's stack pointer with the value on top.
[[gnu::always_inline]] inline uint8_t* VM_ReturnValue(VMExec* run, const uint8_t* sp)
{
    const VMFrame* frame = VM_FrameAt(run->frame);
    if (__builtin_expect(!VM_PlainClose(run, frame), 0))
        return VM_ReturnValueFully(run, sp);
    return VM_MoveResult(sp, VM_RestoreCaller(run, frame));
}
