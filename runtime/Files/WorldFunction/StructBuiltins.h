#pragma once
// The internal built-ins through which compiled code makes structs, arrays and objects.

// Registers them ("@@NewKRLObject@@", "@@typeof@@", ...) and enables the lookups of "@@Dispose@@"
// members.
void Struct_RegisterBuiltins();
