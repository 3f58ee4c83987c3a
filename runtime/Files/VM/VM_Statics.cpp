// The static struct of the running code unit: its variables (scope -16) and the marker that says its
// static initialisation has run ("isstaticok", "setstatic").

#include "Files/Script/Code.h"
#include "Files/VM/VM_Internal.h"
#include "Files/Variable/VariableNames.h"

namespace {

// A name no script can spell, so the marker never meets a script's own static variable.
constexpr const char* STATIC_MARKER_NAME = "@@static_initialised@@";

}  // namespace

WZObjectBase* VM_Statics(VMExec* run) { return run->code != nullptr ? run->code->GetPrototype() : nullptr; }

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
