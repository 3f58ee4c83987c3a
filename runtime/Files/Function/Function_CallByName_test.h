#pragma once
// Calls a registered built-in by name through the registry, as compiled scripts reach it: the
// arguments go as pointers and the object, when given, is both self and other.

#include <gtest/gtest.h>

#include <vector>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

inline RValue CallBuiltinByName(const char* name, std::vector<RValue> arguments, WZObjectBase* self = nullptr)
{
    const int index = Function_FindBuiltin(name);
    EXPECT_GE(index, 0) << name;
    std::vector<RValue*> pointers;
    for (RValue& value : arguments)
        pointers.push_back(&value);
    RValue result;
    Function_CallBuiltin(Object_AsInstance(self), Object_AsInstance(self), result, static_cast<int>(arguments.size()),
        index, pointers.data());
    return result;
}
