#pragma once
// What the handlers share: raw slot access, value slots, the interpreter's error routines.

#include <cstring>

#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Handlers.h"
#include "Files/Value/Value.h"

// ---- Raw slots ----
template <typename T>
inline T VM_Read(const uint8_t* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
inline void VM_Write(uint8_t* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

inline RValue* VM_ValueAt(uint8_t* at) { return reinterpret_cast<RValue*>(at); }

// Writes a value's fields without releasing what the slot held (the slot is raw stack memory).
inline void VM_InitValue(uint8_t* at, double real, uint32_t kind)
{
    RValue* value = VM_ValueAt(at);
    value->val = real;
    value->flags = 0;
    value->kind = kind;
}

// A copy with a counted reference of its owned payload, over raw stack memory.
inline void VM_CopyValue(uint8_t* at, const RValue* source)
{
    RValue* value = VM_ValueAt(at);
    value->v64 = source->v64;
    value->flags = source->flags;
    value->kind = source->kind;
    if (source->OwnsReference())
        RValue::CopyOwnedPayload(value, source);
}

inline uint8_t* VM_PushUndefined(uint8_t* sp)
{
    sp -= 16;
    VM_InitValue(sp, 0.0, VALUE_UNDEFINED);
    return sp;
}

// Releases a slot of a type and answers its size.
int32_t VM_ReleaseSlot(uint8_t* at, uint32_t type);

// A 4- or 8-byte raw slot of the type as a value (reals for numbers, string records moved in).
void VM_SlotToValue(RValue* out, const uint8_t* at, uint32_t type);

// ---- Errors ----
// The interpreter's own failures: marks that an error happened and reports the text; when errors
// are suppressed, or when the report returns, the run ends (its code is left, its frames closed).
void VM_RaiseError(VMExec* run, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A reference error: an Error object named "ReferenceError" is thrown to the innermost interpreter
// try block; without one it is raised as a runtime error with its message.
void ReferenceError_Throw(const char* message);
// out becomes a plain struct of class "Error" with members message, name and callstack.
void Error_Create(const char* name, RValue* out, const char* message);

// The running frame's locals object, made on its first use: most calls never touch one, and the
// object a frame would have made up front holds nothing until then. Null for code without locals.
WZObjectBase* VM_Locals(VMExec* run);
// The locals object of a frame: count dense variables, new variables unset, class "Locals".
WZObjectBase* Locals_Create(int count);
void Locals_Release(WZObjectBase* locals);

// The running code unit's static struct, made on first use; null for a run of no code unit.
WZObjectBase* VM_Statics(VMExec* run);
// "isstaticok": the static struct carries the marker that its initialisation ran.
bool VM_StaticsInitialised(VMExec* run);
// "setstatic": sets that marker (nothing for a run of no code unit).
void VM_MarkStaticsInitialised(VMExec* run);

// Tells the variable access layer which self and statics the running frame has.
void VM_SetVariableFrame(VMExec* run);
// No run is left: the variable access has no self and no statics of the interpreter.
void VM_ClearVariableFrame();

// Processes the window's messages every 4096th branch, so long loops keep it answering. Inline: every
// branch counts.
extern uint32_t g_VMBranchCount;
void VM_ProcessMessages();
inline void VM_CountBranch()
{
    if ((g_VMBranchCount++ & 0xFFF) == 0xFFF)
        VM_ProcessMessages();
}

// ---- Strings ----
// The text of the game data's string table entry; null for an entry without text.
const char* VM_String(int32_t index);
const char* VM_DebugString(int32_t index);

// The run's arguments become the current arguments of the runtime (after a call returns).
void SetArgumentsOf(VMExec* run);
