// Breakpoints, stepping and the pacing of the debugger link's polls.

#include "Files/VM/VM_Debug.h"

#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/DebuggerServices.h"
#include "Files/VM/VM_Internal.h"
#include "Files/Value/Error.h"
#include "Host/Timing.h"

VMDebugState g_VMDebug;

namespace {

VMBreakpoint g_Breakpoints[VM_BREAKPOINT_COUNT];
int g_GameDataVersion = 0;

bool IsFree(const VMBreakpoint& entry) { return entry.address == VM_BreakpointFree(); }

void FreeEntry(VMBreakpoint& entry)
{
    MEM_FREE(entry.condition);
    entry = VMBreakpoint{};
}

VMBreakpoint* Find(const uint8_t* address)
{
    for (VMBreakpoint& entry : g_Breakpoints) {
        if (entry.address == address)
            return &entry;
    }
    return nullptr;
}

uint8_t* CopyCondition(const uint8_t* condition, int32_t length)
{
    if (condition == nullptr || length <= 0)
        return nullptr;
    auto* copy = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(length)));
    std::memcpy(copy, condition, static_cast<size_t>(length));
    return copy;
}

// A "break" with sub-operation 0: running it again where no breakpoint stands would never end.
bool IsBreakpointWord(uint32_t word) { return word >= 0xFF000000u && VM_Immediate(word) == 0; }

// The instruction the code has at the address: a breakpoint set there meanwhile keeps it aside.
uint32_t CodeWord(const uint8_t* address)
{
    const uint32_t word = VM_Read<uint32_t>(address);
    if (word != VM_BREAKPOINT_WORD)
        return word;
    const VMBreakpoint* entry = Find(address);
    return entry != nullptr ? static_cast<uint32_t>(entry->savedWord) : word;
}

// The link evaluates the condition with errors suppressed; a value that is no number counts as a
// failed evaluation too. An error flag set before is kept, one the evaluation set is cleared.
bool ConditionHolds(const VMBreakpoint& entry)
{
    struct Flags {
        bool suppressed = g_ErrorsSuppressed;
        bool happened = g_ErrorHappened;
        ~Flags()
        {
            g_ErrorsSuppressed = suppressed;
            g_ErrorHappened = happened;
        }
    } saved;
    g_ErrorsSuppressed = true;
    g_ErrorHappened = false;
    RValue result;
    g_DebuggerServices.evaluateCondition(&result, entry.condition, entry.conditionLength);
    const double value = result.ToReal();
    return g_ErrorHappened || value > 0.5;
}

bool ShouldStop(const uint8_t* address)
{
    if (g_GameDataVersion < 2)
        return true;
    const VMBreakpoint* entry = Find(address);
    if (entry == nullptr || entry->condition == nullptr)
        return true;
    return ConditionHolds(*entry);
}

bool StepStops(const VMExec* run)
{
    if (run->code == nullptr)
        return false;
    const int32_t debugId = g_DebuggerServices.debugId(run->code);
    if (debugId < 0)
        return false;
    const int32_t line = g_DebuggerServices.lineForOffset(run->code, VM_Executing(run));
    if (debugId == g_VMDebug.stepDebugId && line == g_VMDebug.stepLine)
        return false;
    if (g_VMDebug.stepMode == VM_STEP_INTO)
        return true;
    return VM_TotalDepth() <= g_VMDebug.stepDepth
        && (g_VMDebug.stepMode != VM_STEP_OUT || debugId != g_VMDebug.stepDebugId);
}

void CountForPoll()
{
    if (++g_VMDebug.instructionCount <= VM_POLL_INSTRUCTIONS)
        return;
    g_VMDebug.instructionCount = 0;
    const int64_t now = Timing_Time();
    if (now - g_VMDebug.lastPollTime > VM_POLL_INTERVAL) {
        g_VMDebug.lastPollTime = now;
        g_DebuggerServices.poll();
    }
}

}  // namespace

void VM_SetGameDataVersion(int version) { g_GameDataVersion = version; }

void VM_Init()
{
    // The code the entries pointed into may be gone (a restart): nothing is written back.
    for (VMBreakpoint& entry : g_Breakpoints)
        FreeEntry(entry);
    g_VMDebug.instructionCount = 0;
}

// ---- The breakpoint table ----

int VM_SetBreakpoint(VMBuffer* buffer, int32_t offset, const uint8_t* condition, int32_t conditionLength)
{
    if (buffer == nullptr || offset < 0 || offset >= buffer->size || offset % 4 != 0 || !buffer->Decode()
        || buffer->index[offset / 4] < 0)
        return -1;
    auto* address = const_cast<uint8_t*>(buffer->block) + offset;
    VMBreakpoint* entry = Find(address);
    if (entry == nullptr) {
        entry = Find(VM_BreakpointFree());
        if (entry == nullptr)
            return -1;
        entry->address = address;
        entry->savedWord = VM_Read<int32_t>(address);
        VM_Write(address, VM_BREAKPOINT_WORD);
    }
    MEM_FREE(entry->condition);
    entry->condition = CopyCondition(condition, conditionLength);
    entry->conditionLength = entry->condition != nullptr ? conditionLength : 0;
    return static_cast<int>(entry - g_Breakpoints);
}

void VM_ClearBreakpoint(const uint8_t* address)
{
    VMBreakpoint* entry = address != VM_BreakpointFree() ? Find(address) : nullptr;
    if (entry == nullptr)
        return;
    if (VM_Read<uint32_t>(entry->address) == VM_BREAKPOINT_WORD)
        VM_Write(entry->address, entry->savedWord);
    FreeEntry(*entry);
}

void VM_UnpatchBreakpoints()
{
    for (int i = VM_BREAKPOINT_COUNT - 1; i >= 0; --i) {
        if (!IsFree(g_Breakpoints[i]))
            VM_Write(g_Breakpoints[i].address, g_Breakpoints[i].savedWord);
    }
}

void VM_PatchBreakpoints()
{
    for (VMBreakpoint& entry : g_Breakpoints) {
        if (!IsFree(entry))
            VM_Write(entry.address, VM_BREAKPOINT_WORD);
    }
}

const VMBreakpoint& VM_BreakpointEntry(int index) { return g_Breakpoints[index]; }

// ---- Runs under the debugger ----

int32_t VM_TotalDepth()
{
    int32_t total = 0;
    for (const VMExec* run = g_VMCurrentRun; run != nullptr; run = run->older)
        total += run->depth + 1;
    return total;
}

uint8_t* VM_DebugExecute(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run)
{
    if (g_VMDebug.instructionBudget != VM_NO_BUDGET && --g_VMDebug.instructionBudget < 0) {
        g_VMDebug.instructionBudget = 0;
        VM_RaiseError(run, "evaluation ran past its budget of instructions");
        return sp;
    }
    // A handler that raised quietly may leave the stack in another shape than its type fields say:
    // an evaluation ends there, before a word reads what it left.
    if (g_VMDebug.instructionBudget != VM_NO_BUDGET && g_ErrorHappened) {
        VM_RaiseError(run, "evaluation raised an error");
        return sp;
    }
    if (g_CodeServices.gameRunning())
        CountForPoll();
    if (g_VMDebug.breakRequested || (g_VMDebug.stepMode != VM_STEP_NONE && StepStops(run))) {
        g_VMDebug.breakRequested = false;
        g_VMDebug.stepMode = VM_STEP_NONE;
        word = VM_STEP_BREAK_WORD;
    }
    return VM_SlotHandlers[VM_Slot(word)](word, sp, operand, run);
}

uint8_t* VM_Breakpoint(uint8_t* sp, VMExec* run)
{
    uint8_t* const address = const_cast<uint8_t*>(run->block) + VM_Executing(run);
    const bool stop = ShouldStop(address);
    VM_UnpatchBreakpoints();
    // Put back on every way out, a script exception of the instruction included.
    struct Repatch {
        ~Repatch()
        {
            if (!g_VMDebug.leaveUnpatched)
                VM_PatchBreakpoints();
        }
    } repatch;
    if (stop && g_VMDebuggerConnected)
        g_DebuggerServices.pausedLoop();
    const uint32_t word = CodeWord(address);
    if (IsBreakpointWord(word))
        return sp;
    g_VMCurrentRun = run;
    sp = VM_SlotHandlers[VM_Slot(word)](word, sp, address + 4, run);
    g_VMCurrentRun = run;
    return sp;
}
