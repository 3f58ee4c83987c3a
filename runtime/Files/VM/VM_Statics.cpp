// The static struct of the running code unit: its variables (scope -16), the marker that says its
// static initialisation has run ("isstaticok", "setstatic"), constructor code's swap of self's
// statics, and the statics the variable access falls back to.

#include "Files/Code/CompiledCode.h"
#include "Files/Script/Code.h"
#include "Files/VM/VM_CodeEntry.h"
#include "Files/VM/VM_Internal.h"
#include "Files/VM/VM_Methods.h"
#include "Files/VariableNames/VariableNames.h"

WZObjectBase* g_VMVariableStatics = nullptr;

namespace {

// A name no script can spell, so the marker never meets a script's own static variable.
constexpr const char* STATIC_MARKER_NAME = "@@static_initialised@@";

void FollowStatics(VMExec* run)
{
    if (VM_CodeStatics(run->code) != g_VMVariableStatics)
        VM_SetVariableFrame(run);
}

}  // namespace

WZObjectBase* VM_Statics(VMExec* run)
{
    if (run->code == nullptr)
        return nullptr;
    WZObjectBase* statics = run->code->GetPrototype();
    FollowStatics(run);
    return statics;
}

bool VM_StaticsInitialised(VMExec* run)
{
    WZObjectBase* statics = VM_Statics(run);
    if (statics == nullptr)
        return false;
    const RValue* marker = statics->FindVariable(Variable_FindOrAddSlot(nullptr, STATIC_MARKER_NAME));
    return marker != nullptr && marker->Kind() != VALUE_UNSET;
}

void VM_MarkStaticsInitialised(VMExec* run)
{
    WZObjectBase* statics = VM_Statics(run);
    if (statics != nullptr)
        *statics->OwnVariable(Variable_FindOrAddSlot(nullptr, STATIC_MARKER_NAME)) = 1.0;
}

void VM_EnterCode(VMExec* run, VMFrame* frame)
{
    CCode* code = run->code;
    if ((code->flags & CODE_INDEX_FLAG) != 0 && run->self != nullptr) {
        frame->savedStatics = run->self->prototype;
        WZObjectBase_SetPrototype(run->self, code->GetPrototype());
    }
    if ((run->buffer->CodeFlags() & VM_CODE_USES_ARGUMENTS) != 0) {
        if (WZObjectBase* locals = VM_Locals(run); locals != nullptr)
            VM_GiveArgumentsObject(locals, nullptr, run->argCount, run->args);
    }
    FollowStatics(run);
}

void VM_LeaveCode(VMExec* run, VMFrame* frame, const CCode* closing, WZObjectBase* calleeSelf)
{
    if ((closing->flags & CODE_INDEX_FLAG) != 0 && calleeSelf != nullptr)
        WZObjectBase_SetPrototype(calleeSelf, frame->savedStatics);
    FollowStatics(run);
}
