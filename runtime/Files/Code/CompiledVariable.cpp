// Reads of another target's variables from compiled code, with the reports of a failed read.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Error.h"
#include "Files/Object/Object_Main.h"
#include "Files/Variable/VariableOnId.h"
#include "Files/Variable/VariableTarget.h"

bool Variable_GetOnIdChecked(int target, int variableId, int arrayIndex, RValue* out)
{
    // Only this read's own failure may be reported, never one left over from an earlier access.
    ArrayIndexError_Clear();
    g_InstanceNotFound = false;
    if (target < 0 || target >= INSTANCE_OBJECT_LIMIT)
        return Variable_GetOnId(target, variableId, arrayIndex, out, false, false);
    // An object without instances is a failure here, named by the object.
    if (Variable_GetOnObjectIndexQuiet(target, variableId, arrayIndex, out, false, false))
        return true;
    Variable_ReportGetFailure(target, variableId, arrayIndex);
    return false;
}
