/*
 * Connects the interpreter to variable access by filling a record of function pointers. Entries
 * whose signatures match point straight at the access functions, while the small adapters here
 * turn objects into instances or a flag into a bool. The frame entry stores the self and statics
 * that later reads and failure messages consult.
 */
#include "Files/Variable/VariableInterpreter.h"

#include "Files/Code/CompiledCode.h"
#include "Files/Services/CodeServices.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/Variable/VariableOnId.h"
#include "Files/Variable/VariableTarget.h"

namespace {

void SetInterpreterFrame(WZObjectBase* self, WZObjectBase* statics)
{
    g_VariableInterpreter.self = self;
    g_VariableInterpreter.statics = statics;
}

bool IsGlobalVariable(int id) { return Variable_Global_GetFlag(id) != 0; }

WZObjectBase* InstanceByTarget(WZObjectBase* self, WZObjectBase* other, int target)
{
    return Instance_ByTarget(Object_AsInstance(self), Object_AsInstance(other), target);
}

const char* TargetName(int target, WZObjectBase* self, WZObjectBase* other)
{
    return Variable_TargetName(target, Object_AsInstance(self), Object_AsInstance(other));
}

}  // namespace

void Variable_FillInterpreterServices(CodeServices& services)
{
    services.setInterpreterFrame = SetInterpreterFrame;
    services.variableGet = Variable_GetOnObject;
    services.variableSet = Variable_SetOnObject;
    services.globalGet = Variable_Global_Get;
    services.globalSet = Variable_Global_Set;
    services.isGlobalVariable = IsGlobalVariable;
    // The quiet read reports no missing instance itself; it leaves the flag that instanceNotFound
    // hands out below, without clearing it.
    services.targetGet = Variable_GetOnIdQuiet;
    services.targetSet = Variable_SetOnIdChecked;
    services.instanceByTarget = InstanceByTarget;
    services.targetName = TargetName;
    services.instanceNotFound = [] { return g_InstanceNotFound; };
}
