/*
 * Registers the built-in variables by expanding the shared list with macros that pass each entry's
 * name, getter and setter to the table.
 */
#include "Files/BuiltInVariable/BuiltIn_Init.h"

#include "Files/BuiltInVariable/BuiltIn_List.h"
#include "Files/Platform/Platform_Variables.h"
#include "Files/Services/NetworkServices.h"

#define BUILTIN_REGISTER(name) Variable_BuiltIn_Add(#name, BI_##name.get, BI_##name.set);
// An alias gets a table entry under its own name but uses the other variable's accessors, so both
// names reach the same value.
#define BUILTIN_REGISTER_ALIAS(name, other) Variable_BuiltIn_Add(#name, BI_##other.get, BI_##other.set);

void Variable_BuiltIn_RegisterInstanceVars() { BUILTIN_INSTANCE_VARIABLES(BUILTIN_REGISTER, BUILTIN_REGISTER_ALIAS) }

void Variable_BuiltIn_RegisterGlobalVars()
{
    // Has to come before the list below, or globals would be counted as instance variables.
    Variable_BuiltIn_RecordInstanceCount();
    BUILTIN_GLOBAL_VARIABLES(BUILTIN_REGISTER, BUILTIN_REGISTER_ALIAS)
    OS_RegisterVariables();
    g_NetworkServices.registerRollbackVariables();
}

#undef BUILTIN_REGISTER
#undef BUILTIN_REGISTER_ALIAS

void Variable_BuiltIn_Init()
{
    Variable_BuiltIn_ClearTable();
    Variable_BuiltIn_RegisterInstanceVars();
    Variable_BuiltIn_RegisterGlobalVars();
}
