// Runs, frames, returns and the hand-over of script exceptions.

#include "Files/VM/VM_Exec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Files/Code/Arguments.h"
#include "Files/Code/Exception.h"
#include "Files/Script/Code.h"
#include "Files/VM/VM_Debug.h"
#include "Files/VM/VM_Fast.h"
#include "Files/VM/VM_Frames.h"
#include "Files/VM/VM_Internal.h"
#include "Files/VM/VM_NativeStack.h"
#include "Files/VM/VM_Stack.h"
#include "Files/Value/ArgArray.h"
#include "Files/Value/Array.h"
#include "Files/VariableNames/VariableBuiltIn.h"

// Runs interpreted code on stacks that grow downward, with one VMExec per native entry and one
// VMFrame per script call inside it. Run builds the stack and first frame, links the run to
// g_VMCurrentRun and drives RunLoop. Script calls made within a run add frames to the same stack
// instead of starting a new loop. A thrown value is parked in one shared UnwindState while a C++
// exception unwinds the native stack to the loop that owns the chosen try record. However a
// started run ends, its finish step must restore the older run and the caller's globals.
VMExec* g_VMCurrentRun = nullptr;
bool g_VMTrace = false;
bool g_VMBadReferencesIgnored = false;
bool g_VMDebuggerConnected = false;

namespace {

// A thrown value on its way to the interpreter try block that takes it.
struct VMUnwinding { };

// Shared by all runs, because the C++ exception that travels is empty. PrepareUnwind fills it and
// ResumeAtHandler empties it.
struct UnwindState {
    VMExec* target = nullptr;
    int32_t framePosition = 0;  // from the end of the target's block
    RValue value;
};

UnwindState& Unwind()
{
    static UnwindState state;
    return state;
}

// Gives null for a run's first frame, whose callerFrame Run leaves zeroed, so walks along the
// callers end there.
VMFrame* CallerFrame(const VMFrame* frame)
{
    return frame->callerFrame != nullptr ? VM_FrameAt(frame->callerFrame) : nullptr;
}

// Run self and code must be set first, since the variable access is given both.
void SetCurrentArguments(VMExec* run)
{
    VM_SetFrameGlobals(run);
    VM_SetVariableFrame(run);
}

// ---- Try blocks ----

struct TryTarget {
    VMExec* run = nullptr;
    VMFrame* frame = nullptr;
};

// The innermost frame of each run that owns a try record decides for that run.
TryTarget FindTryTarget()
{
    for (VMExec* run = g_VMCurrentRun; run != nullptr; run = run->older) {
        VMFrame* frame = run->frame != nullptr ? VM_FrameAt(run->frame) : nullptr;
        for (int32_t step = 0; frame != nullptr && step <= run->depth; ++step) {
            // Only the innermost record is looked at. If it has neither handler (-1 and -1), the
            // break gives up this run, outer records and caller frames included, and the search
            // moves on to the older run.
            if (frame->tryRecord != nullptr) {
                if (frame->tryRecord->catchOffset != -1 || frame->tryRecord->finallyOffset != -1)
                    return {run, frame};
                break;
            }
            frame = CallerFrame(frame);
        }
    }
    return {};
}

// Picks the target before anything is unwound, while all runs and frames are still linked. With no
// target it returns false and leaves the shared state untouched.
bool PrepareUnwind(const RValue& value)
{
    const TryTarget target = FindTryTarget();
    if (target.run == nullptr)
        return false;
    UnwindState& state = Unwind();
    state.target = target.run;
    // Kept as a distance from the stack's end rather than as a pointer; ResumeAtHandler turns it
    // back into an address with the same subtraction.
    state.framePosition = static_cast<int32_t>(VM_StackEnd(target.run) - reinterpret_cast<uint8_t*>(target.frame));
    state.value = value;
    return true;
}

// The target run goes on at its try block's handler with the thrown value on its stack.
uint8_t* ResumeAtHandler(VMExec* run)
{
    UnwindState& state = Unwind();
    uint8_t* const targetFrame = VM_StackEnd(run) - state.framePosition;
    // Closes the frames of scripts called from inside the try block. If the target is already the
    // current frame, nothing is popped.
    while (run->frame != targetFrame && run->depth > 0)
        VM_PopFrame(run);
    VMFrame* frame = VM_FrameAt(run->frame);
    VMTryRecord* record = frame->tryRecord;
    // Unlinked before the handler starts, so a value thrown inside the handler goes to the next
    // outer record and not back to this one.
    frame->tryRecord = record->outer;
    run->self = record->self;
    run->other = record->other;
    // Puts the stack back to its height before the hook's two arguments, less one slot for the
    // thrown value. With stackPosition 168, sp becomes end - 184 and the value fills the 16 bytes
    // up to end - 168.
    uint8_t* sp = VM_StackEnd(run) - record->stackPosition - 16;
    // A catch takes precedence; the finally offset is used only when there is no catch.
    const int32_t handler = record->catchOffset != -1 ? record->catchOffset : record->finallyOffset;
    delete record;
    RValue* slot = VM_ValueAt(sp);
    *reinterpret_cast<RValue*>(new (slot) RValue()) = state.value;
    // Drops the shared copy, so that the state does not keep the thrown value alive after the
    // handover.
    state.value = RValue();
    state.target = nullptr;
    SetCurrentArguments(run);
    // Offsets are in bytes and index has one entry per 4-byte word, so offset 12 looks up
    // index[3]; a negative entry means no instruction starts there. On failure VM_RaiseError moves
    // ordinal to the end and depth to 0, which makes the loop finish the run.
    if (handler < 0 || handler > run->codeSize || handler % 4 != 0 || run->index[handler / 4] < 0) {
        VM_RaiseError(run, "try handler offset %d is not an instruction of %s", handler, VM_RunningName(run));
        return sp;
    }
    VM_Jump(run, handler);
    return sp;
}

// ---- The loops ----

// The raw loop steps by ordinal through the buffer's offset table, so the next instruction is known
// without reading this one's operand size, and takes each word's general handler.
uint8_t* RunRaw(VMExec* run, uint8_t* sp)
{
    for (int32_t ordinal = run->ordinal; ordinal < run->instructionCount;) {
        // The stack grows downward, so sp - run->stack is the room left. Growing may move the
        // stack, hence the new sp.
        if (sp - run->stack < VM_STACK_MARGIN)
            sp = VM_GrowStack(sp, run);
        const uint8_t* at = run->block + run->offsets[ordinal];
        const uint32_t word = VM_Read<uint32_t>(at);
        // Advanced before the instruction executes, so that a jump or call can overwrite it; the
        // loop reads it back afterwards.
        run->ordinal = ordinal + 1;
        sp = VM_DebugExecute(word, sp, at + 4, run);
        // The instruction may have started other runs, so this one is made current again.
        g_VMCurrentRun = run;
        ordinal = run->ordinal;
    }
    return sp;
}

// The fast loop runs the decoded steps; each hands back the ordinal that runs next.
uint8_t* RunSteps(VMExec* run, uint8_t* sp)
{
    int32_t ordinal = run->ordinal;
    while (ordinal < run->instructionCount) {
        if (sp - run->stack < VM_STACK_MARGIN)
            sp = VM_GrowStack(sp, run);
        // Entries are fetched through run on each turn, because a call or return switches the run
        // to another code's tables.
        const VMEntry* entry = run->entries + ordinal;
        const VMStep step = entry->step(sp, entry, run);
        sp = step.sp;
        ordinal = step.ordinal;
    }
    // During the loop the position lives only in the local variable; it is stored once the code
    // has run off its end.
    run->ordinal = ordinal;
    return sp;
}

// Returns only when the code ends at depth 0. At a greater depth the end of the code is a script
// returning without a value, and the loop goes on in its caller.
template <bool Raw>
uint8_t* RunLoop(VMExec* run, uint8_t* sp)
{
    for (;;) {
        try {
            for (;;) {
                sp = Raw ? RunRaw(run, sp) : RunSteps(run, sp);
                if (run->depth == 0)
                    return sp;
                // Falling off the end of a called script gives the caller the real 0.
                sp = VM_PopFrame(run) - 16;
                VM_InitValue(sp, 0.0, VALUE_REAL);
            }
        } catch (const VMUnwinding&) {
            // The target is an older run: rethrowing lets Run finish this one, and the next loop
            // out repeats the test.
            if (Unwind().target != run)
                throw;
        } catch (const WZKRLException& exception) {
            // An exception raised by native code is matched to a try block here. Without one it
            // leaves unchanged; with one in an older run it becomes a VMUnwinding, so the outer
            // loops don't search again.
            if (!PrepareUnwind(exception.value))
                throw;
            if (Unwind().target != run)
                throw VMUnwinding{};
        }
        g_VMCurrentRun = run;
        sp = ResumeAtHandler(run);
    }
}

struct RunSetup {
    VMBuffer* buffer;
    CCode* code;
    const char* name;
};

// The arguments are moved in bit by bit and moved back at the end, so between the two the stack
// slots own them and the caller's array must not be released.
void Run(const RunSetup& setup, CInstance* self, CInstance* other, RValue* result, WZObjectBase* locals, int argc,
    RValue* args)
{
    VMBuffer* buffer = setup.buffer;
    if (g_VMTrace)
        Runner_DebugOutput("script = %s\n", setup.name);
    VM_CheckNativeStack(setup.name);
    const char* fault = nullptr;
    // A decoding failure is reported before any global or link has changed, so returning needs no
    // cleanup and result keeps its old value.
    if (!buffer->Decode(VMLimits{}, &fault)) {
        Error_RaiseText(fault);
        return;
    }
    argc = std::max(argc, 0);
    const int32_t count = std::max(argc, buffer->ArgumentCount());
    int32_t size = VM_STACK_CHUNK;
    // Leaves room for the arguments, the first frame and two margins, so the loop does not have to
    // grow the stack at its first instruction.
    while (size < 16 + 16 * count + static_cast<int32_t>(sizeof(VMFrame)) + 2 * VM_STACK_MARGIN)
        size += VM_STACK_GROWTH;

    VMExec run;
    run.stack = VM_TakeStack(size);
    run.stackSize = size;
    auto* slots = reinterpret_cast<RValue*>(VM_StackEnd(&run) - 16 - 16 * count);
    if (argc > 0)
        std::memcpy(static_cast<void*>(slots), args, sizeof(RValue) * static_cast<size_t>(argc));
    // Declared parameters the caller left out read as undefined: with argc 1 and three declared,
    // slots 1 and 2 are filled.
    for (int32_t i = argc; i < count; ++i)
        VM_InitValue(reinterpret_cast<uint8_t*>(&slots[i]), 0.0, VALUE_UNDEFINED);

    // Saved before SetCurrentArguments replaces the globals; finish puts them back for the code
    // that called in.
    RValue* const savedArgs = g_CurrentArgs;
    const int savedArgCount = g_CurrentArgCount;
    const ArrayOwnerToken savedOwner = g_CurrentArrayOwner;

    auto* frame = reinterpret_cast<VMFrame*>(reinterpret_cast<uint8_t*>(slots) - sizeof(VMFrame));
    // Zeroing gives the frame no caller and no try records, which is what ends the walks over
    // frames and records.
    std::memset(static_cast<void*>(frame), 0, sizeof(VMFrame));
    frame->tag = VM_FRAME_TAG;
    frame->argCount = count;

    run.self = Instance_AsObject(self);
    run.other = Instance_AsObject(other);
    run.code = setup.code;
    run.name = setup.name;
    run.frame = reinterpret_cast<uint8_t*>(frame);
    run.args = slots;
    run.argCount = count;
    run.argument0 = Variable_BuiltIn_InstanceCount() + 2;
    VM_TakeTables(&run, buffer);
    run.ordinal = run.index[0];
    run.older = g_VMCurrentRun;
    if (g_VMCurrentRun != nullptr)
        g_VMCurrentRun->newer = &run;
    g_VMCurrentRun = &run;
    // A null locals with the no-locals flag still counts as supplied, so VM_Locals makes no object
    // and finish releases none.
    if (locals != nullptr || (buffer->CodeFlags() & VM_CODE_NO_LOCALS) != 0) {
        run.locals = locals;
        run.localsSupplied = 1;
    }
    SetCurrentArguments(&run);

    // Ends the run on every way out: unlinked, arguments and owner restored, memory returned.
    auto finish = [&]() {
        // Frames are popped first, while the run is still linked and current. The stack goes back
        // last, because the argument values are copied out of it before that.
        while (run.depth > 0)
            VM_PopFrame(&run);
        g_VMCurrentRun = run.older;
        if (run.older != nullptr) {
            run.older->newer = nullptr;
            VM_SetVariableFrame(run.older);
        } else {
            VM_ClearVariableFrame();
        }
        // The caller owns the final argument values on every way out: an argument the code replaced
        // has released the caller's old value, so leaving the old bits behind would keep a freed one.
        if (argc > 0)
            std::memcpy(static_cast<void*>(args), run.args, sizeof(RValue) * static_cast<size_t>(argc));
        g_CurrentArgs = savedArgs;
        g_CurrentArgCount = savedArgCount;
        Array_SetCurrentOwner(savedOwner);
        if (run.localsSupplied == 0)
            Locals_Release(run.locals);
        VM_ReturnStack(run.stack);
    };
    uint8_t* sp = nullptr;
    try {
        // The debugger flag is read once here, so a change takes effect only for runs started
        // later.
        sp = g_VMDebuggerConnected ? RunLoop<true>(&run, run.frame) : RunLoop<false>(&run, run.frame);
    } catch (...) {
        finish();
        throw;
    }
    // A value was left only if sp lies at least 16 bytes below the frame; otherwise result is not
    // touched. The bits are moved, and the slot is set to undefined so that the value has a single
    // owner.
    if (result != nullptr && run.frame - sp >= 16) {
        result->FreeOwned();
        std::memcpy(static_cast<void*>(result), sp, sizeof(RValue));
        VM_InitValue(sp, 0.0, VALUE_UNDEFINED);
    }
    finish();
}

}  // namespace

// ---- Runs ----

void VM_Exec(
    CCode* code, CInstance* self, CInstance* other, RValue* result, WZObjectBase* locals, int argc, RValue* args)
{
    if (code == nullptr || code->vmBuffer == nullptr)
        return;
    Run({code->vmBuffer, code, code->name != nullptr ? code->name : "<code>"}, self, other, result, locals, argc, args);
}

// Runs a buffer that belongs to no CCode, so run.code stays null and the given name serves for
// messages.
void VM_ExecBuffer(VMBuffer* buffer, const char* name, CInstance* self, CInstance* other, RValue* result, int argc,
    RValue* args, WZObjectBase* locals)
{
    Run({buffer, nullptr, name}, self, other, result, locals, argc, args);
}

// ---- Frames ----

WZObjectBase* VM_Locals(VMExec* run)
{
    // A frame without a supplied object makes its own; a supplied null means the code has none.
    if (run->locals == nullptr && run->localsSupplied == 0)
        run->locals = Locals_Create(run->buffer->localsCount);
    return run->locals;
}

// Opens a frame for the callee in the same run; the loop then continues in its code. On an error
// the arguments stay where they are and sp is returned unchanged, with the run already set to end.
uint8_t* VM_CallScript(CCode* code, int argc, uint8_t* argsAddress, uint8_t* sp, VMExec* run, WZObjectBase* locals)
{
    VMBuffer* buffer = code != nullptr ? code->vmBuffer : nullptr;
    if (buffer == nullptr) {
        VM_RaiseError(run, "call to non-existent script\n");
        return sp;
    }
    const char* fault = nullptr;
    if (buffer->handlers == nullptr && !buffer->Decode(VMLimits{}, &fault)) {
        VM_RaiseError(run, "%s cannot run: %s", code->name != nullptr ? code->name : "<code>", fault);
        return sp;
    }
    if (g_VMTrace)
        Runner_DebugOutput("script call = %s\n", code->name != nullptr ? code->name : "<code>");
    const int32_t declared = buffer->ArgumentCount();
    const int32_t missing = std::max(declared - argc, 0);
    // Reserving may move the stack, so the address is carried across as an offset from sp.
    const ptrdiff_t argsOffset = argsAddress - sp;
    sp = VM_Reserve(sp, run, 16 * missing + static_cast<int32_t>(sizeof(VMFrame)));
    argsAddress = sp + argsOffset;
    if (missing > 0) {
        // Arguments ascend in memory, so the given ones move down to free the higher slots. With
        // one given at A and three declared, it moves to A - 32, and A - 16 and A become
        // undefined. The ranges can overlap, hence memmove.
        std::memmove(argsAddress - 16 * missing, argsAddress, 16 * static_cast<size_t>(argc));
        argsAddress -= 16 * missing;
        for (int32_t i = argc; i < declared; ++i)
            VM_InitValue(argsAddress + 16 * i, 0.0, VALUE_UNDEFINED);
        argc = declared;
    }
    return VM_OpenFrame(code, buffer, argc, argsAddress, run, locals);
}

uint8_t* VM_PopFrame(VMExec* run) { return VM_CloseFrame(run); }

// The result moves bit by bit from the callee's stack to the caller's, so ownership passes along
// without a release.
uint8_t* VM_ReturnValueFully(VMExec* run, const uint8_t* sp)
{
    // Kept aside while the releases run.
    alignas(16) uint8_t value[16];
    std::memcpy(value, sp, 16);
    return VM_MoveResult(value, VM_CloseFrameFully(run, VM_FrameAt(run->frame)));
}

uint8_t* VM_CloseFrameFully(VMExec* run, VMFrame* frame)
{
    // Taken before VM_RestoreCaller, which puts the caller's state into run; the leave check below
    // still needs the callee's code and self.
    const CCode* const closing = run->code;
    WZObjectBase* const calleeSelf = run->self;
    const bool selfChanges = calleeSelf != frame->self;
    // Locals and arguments are reached through run, so they must be released while it still
    // describes the callee.
    if (run->localsSupplied == 0 && run->locals != nullptr)
        Locals_Release(run->locals);
    if (frame->tryRecord != nullptr)
        VM_FreeTryRecords(frame);
    for (int32_t i = 0; i < run->argCount; ++i)
        run->args[i].FreeOwned();
    run->self = frame->self;
    uint8_t* const after = VM_RestoreCaller(run, frame);
    // The variable access is told only of a self that changes (a with block left by a return).
    if (selfChanges)
        VM_SetVariableFrame(run);
    if (VM_ReturnNeedsWork(closing, run->code, calleeSelf))
        VM_LeaveCode(run, frame, closing, calleeSelf);
    return after;
}

// Aborts instead of throwing, since unwinding would close frames by reading the same damaged
// stack.
void VM_FrameDamaged()
{
    std::fputs("Interpreter frame damaged: the run cannot go on.\n", stderr);
    std::abort();
}

// Records are allocated one by one by VM_TryHook, so a frame dropped with records still open must
// delete the whole chain.
void VM_FreeTryRecords(VMFrame* frame)
{
    while (frame->tryRecord != nullptr) {
        VMTryRecord* record = frame->tryRecord;
        frame->tryRecord = record->outer;
        delete record;
    }
}

// ---- Try blocks ----

bool VM_HasTryHandler() { return FindTryTarget().run != nullptr; }

// Adds a record at the head of the current frame's chain, so nested try blocks are found innermost
// first. An offset of -1 means that the handler is absent.
void VM_TryHook(int32_t catchOffset, int32_t finallyOffset, const RValue* args)
{
    VMExec* run = g_VMCurrentRun;
    if (run == nullptr || run->frame == nullptr)
        return;
    VMFrame* frame = VM_FrameAt(run->frame);
    auto* record = new VMTryRecord{};
    record->outer = frame->tryRecord;
    record->self = run->self;
    record->other = run->other;
    // Measured from just above the hook's two arguments: with args at end - 200 the position is
    // 168, the height the handler starts from.
    record->stackPosition = static_cast<int32_t>(VM_StackEnd(run) - reinterpret_cast<const uint8_t*>(args + 2));
    record->catchOffset = catchOffset;
    record->finallyOffset = finallyOffset;
    record->depth = run->depth;
    frame->tryRecord = record;
}

// Leaves a try block without a throw: removes the innermost record and restores self and other as
// they were at the hook, which also undoes a with block left early.
void VM_TryUnhook()
{
    VMExec* run = g_VMCurrentRun;
    if (run == nullptr || run->frame == nullptr)
        return;
    VMFrame* frame = VM_FrameAt(run->frame);
    VMTryRecord* record = frame->tryRecord;
    if (record == nullptr)
        return;
    frame->tryRecord = record->outer;
    const bool selfChanges = run->self != record->self;
    run->self = record->self;
    run->other = record->other;
    delete record;
    // The variable access follows every change of self, so calls and returns need not tell it.
    if (selfChanges)
        VM_SetVariableFrame(run);
}

// Returns only when no run has a handler, and then false, so the caller can report the error
// itself. Otherwise it throws, and control resumes in the target run's loop.
bool VM_Unwind(const RValue& value)
{
    if (!PrepareUnwind(value))
        return false;
    throw VMUnwinding{};
}
