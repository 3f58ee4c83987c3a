#pragma once
// New arrays made as built-in results: empty, count 1, owned by the current array owner so the script
// that receives one may write to it without a copy.

#include "Files/Value/Array.h"

// The result (its old contents released) becomes an array value holding a new empty array.
RefDynamicArrayOfRValue* Array_CreateResult(RValue& result);
// Appends a copy of the value (a new reference) to the array held by the value.
void Array_Append(RValue& arrayValue, const RValue& value);
// Appends a new string holding the text.
void Array_AppendText(RValue& arrayValue, const char* begin, const char* end);
