#pragma once
// Interpreter runs: a run executes one code unit's bytecode on a private byte stack that grows
// downward (the top operand at the lowest address). Script calls inside a run push frames on the
// same stack inside the same loop; a built-in that calls back into script code starts a nested run.
//
// Stack of a run, from the end of its block down: 16 free bytes, the argument slots of the outermost
// frame (16 bytes each, argument 0 lowest), its VMFrame, then pushes. A script call's arguments are
// the caller's top slots and the callee's VMFrame sits directly below them. Frames keep their
// callers' frame and argument addresses, which the stack's growth moves with the block (it grows by
// 16 KiB at a time, and always by what an instruction is about to push).
//
// Main thread only.

#include <cstdint>

#include "Files/VM/VM_Buffer.h"
#include "Files/Value/Value.h"

struct CCode;
class CInstance;
class WZObjectBase;
struct VMTryRecord;

constexpr uint32_t VM_FRAME_TAG = 0xAABBCCDDu;
constexpr int32_t VM_STACK_CHUNK = 32768;
constexpr int32_t VM_STACK_GROWTH = 16384;
// The loops grow the stack when fewer than this many bytes remain below the stack pointer.
constexpr int32_t VM_STACK_MARGIN = 1024;

// One active run; lives on the native stack of VM_Exec.
struct VMExec {
    VMExec* newer = nullptr;
    VMExec* older = nullptr;
    uint8_t* stack = nullptr;  // lowest address of the stack block
    int32_t localsSupplied = 0;
    WZObjectBase* locals = nullptr;
    WZObjectBase* self = nullptr;
    WZObjectBase* other = nullptr;
    CCode* code = nullptr;
    RValue* args = nullptr;
    int32_t argCount = 0;
    const uint8_t* block = nullptr;
    uint8_t* frame = nullptr;
    VMBuffer* buffer = nullptr;
    const char* name = "";  // of the outermost frame's code (VM_RunningName names the running code)
    int32_t stackSize = 0;
    int32_t ordinal = 0;  // of the next instruction; the offset tables give its place
    int32_t depth = 0;
    int32_t codeSize = 0;
    VMHandler* handlers = nullptr;
    int32_t* offsets = nullptr;
    int32_t* follows = nullptr;
    int32_t* index = nullptr;
    int32_t instructionCount = 0;
    int32_t argument0 = 0;  // the id of "argument0", after the instance built-ins and "argument"
    const VMEntry* entries = nullptr;  // the running tables' steps (the fast loop's)
};

// 120 bytes, directly below the argument slots of the frame it opens.
struct VMFrame {
    uint32_t tag;
    int32_t argCount;
    int32_t localsSupplied;
    int32_t resumeOrdinal;  // the caller's next instruction, as its ordinal: a return needs no look-up
    uint8_t* callerFrame;   // null: none (the outermost frame)
    RValue* callerArgs;     // not read in the outermost frame
    WZObjectBase* self;
    WZObjectBase* other;
    CCode* code;  // null in the outermost frame
    VMBuffer* buffer;
    WZObjectBase* savedStatics;
    VMTryRecord* tryRecord;
    WZObjectBase* locals;
    uint8_t unused[32];  // the result of a call without arguments lands in the last 16 bytes
};
static_assert(sizeof(VMFrame) == 120, "a frame is 120 bytes");

// A try block of a frame; records of nested try blocks form a chain, innermost first.
struct VMTryRecord {
    VMTryRecord* outer;
    WZObjectBase* self;
    WZObjectBase* other;
    int32_t stackPosition;  // from the end of the block: the stack pointer after the hook's arguments
    int32_t catchOffset;    // -1: none
    int32_t finallyOffset;  // -1: none
    int32_t depth;
};

// ---- Process-wide state ----
extern VMExec* g_VMCurrentRun;
// The interpreter's switches (debug_event, the command line).
extern bool g_VMTrace;
extern bool g_VMBadReferencesIgnored;
// The debugger link is attached: runs read every word as they go, through the general handlers.
extern bool g_VMDebuggerConnected;

// ---- Runs ----
// Runs the code unit's bytecode from its start. On return the result (when given) holds the value
// left on the stack, and args holds the final argument values (ownership moves onto the VM stack
// and back, bitwise). A code unit whose block fails verification raises an error and runs nothing.
void VM_Exec(
    CCode* code, CInstance* self, CInstance* other, RValue* result, WZObjectBase* locals, int argc, RValue* args);
// Runs a buffer that belongs to no code unit (tests, the debugger's expressions); the run makes its
// own locals unless it is given some.
void VM_ExecBuffer(VMBuffer* buffer, const char* name, CInstance* self, CInstance* other, RValue* result, int argc,
    RValue* args, WZObjectBase* locals = nullptr);

// Opens a frame for a script's code unit; answers the new stack pointer.
uint8_t* VM_CallScript(CCode* code, int argc, uint8_t* argsAddress, uint8_t* sp, VMExec* run, WZObjectBase* locals);
// Closes the running frame: the caller's stack pointer with the callee's arguments popped.
uint8_t* VM_PopFrame(VMExec* run);
// Makes room for `bytes` more below sp (at least the loop margin); answers the moved stack pointer.
uint8_t* VM_GrowStack(uint8_t* sp, VMExec* run, int32_t bytes = 0);
inline uint8_t* VM_Reserve(uint8_t* sp, VMExec* run, int32_t bytes)
{
    return sp - run->stack < bytes + VM_STACK_MARGIN ? VM_GrowStack(sp, run, bytes) : sp;
}
// Moves the run to a new instruction offset (branches, returns).
inline void VM_Jump(VMExec* run, int32_t offset) { run->ordinal = run->index[offset / 4]; }
// Inside a handler: the offset of the instruction that runs, and of the one after it.
inline int32_t VM_Executing(const VMExec* run) { return run->offsets[run->ordinal - 1]; }
inline int32_t VM_NextOffset(const VMExec* run) { return run->offsets[run->ordinal]; }

// ---- Try blocks and exceptions ----
bool VM_HasTryHandler();
// The "@@try_hook@@" and "@@try_unhook@@" built-ins' work on the running frame.
void VM_TryHook(int32_t catchOffset, int32_t finallyOffset, const RValue* args);
void VM_TryUnhook();
// Hands a thrown value to the innermost interpreter try block: answers false when there is none;
// otherwise does not return (the runs in between end and the owner of the try block goes on at its
// handler with the value on its stack).
bool VM_Unwind(const RValue& value);

// ---- Start-up and the debugger ----
void VM_Init();
// The pool's counters (tests).
int VM_StackChunksInUse();
