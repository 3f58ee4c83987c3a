#pragma once
// What the variable built-ins share: name to id, targets, the reserved-name check and result values.

#include "Files/Code/CompiledCode.h"

// The built-in table's index, else the name table's id (-1 unknown); registers nothing.
int VariableName_IdForRead(const char* name);
// The built-in table's index, else the name table's id, registering a new name.
int VariableName_IdForWrite(const char* name);
bool VariableName_IsInstanceBuiltIn(int id);
// False, after "illegal to use internal names (names that start with @@)", for a name beginning "@@".
bool VariableName_MayWrite(const char* name);

// The object of an object value, else the first instance the iterator yields for the target number;
// null when there is none.
WZObjectBase* VariableTarget_Resolve(RValue* args, int index, CInstance* self, CInstance* other);
// An instance that is deleted, deactivated or waiting for destruction.
bool VariableTarget_IsNotLive(WZObjectBase* object);

// The result takes a copy of the value; an unset value gives undefined.
void VariableResult_Copy(RValue& result, const RValue& value);
