// The variables of the global object by name. Built-in instance variables have no global value: the
// global built-ins and user variables do.

#include "Files/Code/Arguments.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"
#include "Files/WorldFunction/Function_Variable.h"
#include "Files/WorldFunction/Function_VariableShared.h"

void F_Variable_GlobalExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The read lookup gives -1 for a name nobody has used, so merely asking about a global does
    // not add it to the name table.
    const int id = VariableName_IdForRead(WZGS(args, 0));
    RValue value;
    // The id test comes first, so -1 never reaches the lookup. A slot that is found but holds
    // unset still answers false.
    result = id >= 0 && Variable_GetOnObject(GC_GetGlobalObject(), id, ARRAY_INDEX_NONE, &value, false, false)
        && value.Kind() != VALUE_UNSET;
}

void F_Variable_GlobalGet(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int id = VariableName_IdForRead(WZGS(args, 0));
    // The ids from 0 up to the recorded count are instance built-ins. With one recorded, id 0
    // stops here and a global built-in with id 1 is read.
    if (id < 0 || VariableName_IsInstanceBuiltIn(id))
        return;
    RValue value;
    if (Variable_GetOnObject(GC_GetGlobalObject(), id, ARRAY_INDEX_NONE, &value, false, false))
        VariableResult_Copy(result, value);
}

void F_Variable_GlobalSet(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = WZGS(args, 0);
    const int builtIn = Variable_BuiltIn_Find(name);
    // A name outside the built-in table finds or gets a slot. A global built-in is written by its
    // table index, and an instance built-in is dropped without an error.
    if (builtIn < 0)
        Variable_Global_Set(Variable_FindOrAddSlot(GC_GetGlobalObject(), name), ARRAY_INDEX_NONE, &args[1]);
    else if (!VariableName_IsInstanceBuiltIn(builtIn))
        Variable_SetOnObject(GC_GetGlobalObject(), builtIn, ARRAY_INDEX_NONE, &args[1]);
}
