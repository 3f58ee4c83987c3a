#pragma once
// The interpreter's side of the debugger link: the breakpoint table, the step state the link sets,
// the pacing of the link's polls, and what the raw loop does around every word.
//
// A set breakpoint keeps the instruction word it replaced and its code reads 0xFFFF0000 ("break"
// with sub-operation 0) in its place. Entries are only filled through VM_SetBreakpoint, which takes
// an instruction of a decoded buffer, so patching and unpatching write nothing but instruction words
// of code blocks. Patched code runs through the raw loop only: the link keeps breakpoints set only
// while it is connected.
//
// Step modes: -1 none; 0 stops at the next line anywhere (into); 1 at the next line no deeper than
// the origin (over); 2 in other code no deeper than the origin (out).
//
// Main thread only: the link changes the state between instructions, without a lock.

#include <cstdint>

struct VMExec;
class VMBuffer;

constexpr int VM_BREAKPOINT_COUNT = 256;
// The word of a set breakpoint, and the one a step or a break request runs in place of an instruction.
constexpr uint32_t VM_BREAKPOINT_WORD = 0xFFFF0000u;
constexpr uint32_t VM_STEP_BREAK_WORD = 0xFF0F0000u;
// The raw loop polls the link when more than this many instructions ran and more than this many
// microseconds passed since the link last polled.
constexpr int32_t VM_POLL_INSTRUCTIONS = 20000;
constexpr int64_t VM_POLL_INTERVAL = 500000;

constexpr int64_t VM_NO_BUDGET = -1;

constexpr int32_t VM_STEP_NONE = -1;
constexpr int32_t VM_STEP_INTO = 0;
constexpr int32_t VM_STEP_OVER = 1;
constexpr int32_t VM_STEP_OUT = 2;

// The address that marks a free entry.
inline uint8_t* VM_BreakpointFree() { return reinterpret_cast<uint8_t*>(uintptr_t{0xFFFFFFFFu}); }

struct VMBreakpoint {
    int32_t savedWord = 0;
    uint8_t* address = VM_BreakpointFree();
    int32_t conditionLength = 0;
    uint8_t* condition = nullptr;  // the entry's own copy of the compiled condition; null: none
};

struct VMDebugState {
    int32_t stepMode = VM_STEP_NONE;
    // The step origin: where the step started.
    int32_t stepDebugId = -1;
    int32_t stepLine = -1;
    int32_t stepDepth = 0;
    bool breakRequested = false;
    // Asks a breakpoint to leave the code unpatched after it ran its instruction.
    bool leaveUnpatched = false;
    int32_t instructionCount = 0;
    int64_t lastPollTime = 0;  // Timing_Time of the link's last poll
    // While not VM_NO_BUDGET, every word the raw loop runs spends one; once it is spent every word
    // raises, so an evaluation that loops for ever ends (as a failed one) instead of hanging the game;
    // and an evaluation ends at the first word after an error was raised.
    int64_t instructionBudget = VM_NO_BUDGET;
};

extern VMDebugState g_VMDebug;

// The game data's format version (the loader sets it): below 2, every breakpoint stops and no
// condition is read.
void VM_SetGameDataVersion(int version);

// ---- The breakpoint table ----
// Sets a breakpoint on the instruction at the offset (with a copy of the condition when given) and
// patches it; an existing one there takes the new condition. The entry's index, or -1 when the offset
// is no instruction of the buffer or the table is full.
int VM_SetBreakpoint(VMBuffer* buffer, int32_t offset, const uint8_t* condition, int32_t conditionLength);
// Frees the entry of the address, putting its instruction back when the code still holds the patch.
void VM_ClearBreakpoint(const uint8_t* address);
// Writes every entry's saved word back, from the last entry to the first.
void VM_UnpatchBreakpoints();
// Writes the breakpoint word at every entry's address again.
void VM_PatchBreakpoints();
const VMBreakpoint& VM_BreakpointEntry(int index);

// ---- Runs under the debugger ----
// The sum over all active runs of their call depth + 1.
int32_t VM_TotalDepth();
// The raw loop's work for one word (the run's ordinal already past it): paces the link's polls, stops
// for a step or a break request by running a breakpoint in place of the word, else runs the word.
uint8_t* VM_DebugExecute(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run);
// "break" sub-operation 0, at the instruction being executed: decides whether to stop, pauses in the
// link when a debugger is connected, then runs the instruction the code has there.
uint8_t* VM_Breakpoint(uint8_t* sp, VMExec* run);
