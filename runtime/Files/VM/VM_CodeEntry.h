#pragma once
// What a frame does beyond the plain switch when it opens for, or closes from, some code: constructor
// code (code index top bit) runs with self's statics (its prototype) swapped for its own and put back
// on return; code that uses the arguments object gets one in its locals; the variable access follows
// a change of the running code's statics. The tests are inline so that the plain calls pay a compare.

#include "Files/Script/Code.h"
#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_Exec.h"

// The statics the variable access was last told of.
extern WZObjectBase* g_VMVariableStatics;

// A code unit's statics when it has made them (the variable access needs none before).
inline WZObjectBase* VM_CodeStatics(const CCode* code) { return code != nullptr ? code->prototype : nullptr; }

void VM_EnterCode(VMExec* run, VMFrame* frame);
void VM_LeaveCode(VMExec* run, VMFrame* frame, const CCode* closing, WZObjectBase* calleeSelf);

// Constructor code swaps the statics of a self only: a call without one has nothing to swap.
inline bool VM_EntryNeedsWork(const CCode* code, uint32_t codeFlags, const WZObjectBase* self)
{
    return ((code->flags & CODE_INDEX_FLAG) != 0 && self != nullptr) || (codeFlags & VM_CODE_USES_ARGUMENTS) != 0
        || VM_CodeStatics(code) != g_VMVariableStatics;
}

inline bool VM_ReturnNeedsWork(const CCode* closing, const CCode* resumed, const WZObjectBase* calleeSelf)
{
    return ((closing->flags & CODE_INDEX_FLAG) != 0 && calleeSelf != nullptr)
        || VM_CodeStatics(resumed) != g_VMVariableStatics;
}
