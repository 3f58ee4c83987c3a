// Reads of another target's variables from compiled code, with the reports of a failed read.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Error.h"

VariableTargetHooks g_VariableTargetHooks = {};

bool Variable_GetOnIdChecked(int target, int variableId, int arrayIndex, RValue* out)
{
    ArrayIndexError_Clear();
    if (g_VariableTargetHooks.get != nullptr && g_VariableTargetHooks.get(target, variableId, arrayIndex, out))
        return true;

    if (g_ArrayIndexError.pending) {
        const ArrayIndexError error = g_ArrayIndexError;
        ArrayIndexError_Clear();
        Error_Raise("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)", error.index, error.length, target,
            variableId, variableId, arrayIndex);
        return false;
    }
    const char* objectName = g_VariableTargetHooks.objectWithoutInstance != nullptr
        ? g_VariableTargetHooks.objectWithoutInstance(target)
        : nullptr;
    if (objectName != nullptr) {
        Error_Raise("Unable to find any instance for object index '%d' name '%s'", target, objectName);
        return false;
    }
    const int shownTarget =
        target == -1 && g_VariableTargetHooks.currentInstanceId != nullptr ? g_VariableTargetHooks.currentInstanceId() : target;
    Error_Raise("Variable Get %d (%d, %d)", shownTarget, variableId, arrayIndex);
    return false;
}
