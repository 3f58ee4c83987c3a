#pragma once
// Registration of every built-in variable, in the order of the one list (BuiltIn_List.h).

// Start-up's pre-initialisation (a restart runs it again): a fresh table and name map, the instance
// group, the global group with the platform and rollback variables after it, and the global values
// the variables keep at their start values.
void Variable_BuiltIn_Init();
void Variable_BuiltIn_RegisterInstanceVars();
// Records the instance built-in count first.
void Variable_BuiltIn_RegisterGlobalVars();
