#pragma once
// Calls of accessor objects (object kind 4, class "Property"): dense slot 0 the owner that serves as
// self (may be null: the caller's self is used), slot 1 the native getter, slot 2 the native setter,
// both with the built-in signature. The getter receives one argument, the element index asked for as
// an int64 (ARRAY_INDEX_NONE when not indexed); the setter receives the new value and that index.

#include "Files/Value/Value.h"

class WZObjectBase;

void Property_CallGetter(WZObjectBase* accessor, WZObjectBase* self, RValue* result, int index);
void Property_CallSetter(WZObjectBase* accessor, WZObjectBase* self, const RValue* value, int index);
// The getter's answer in a scratch value that lives until the next frame (variable reads).
RValue* Property_Read(WZObjectBase* self, RValue* accessorValue);
