#pragma once
// A built-in as the registry holds it under its name, for the tests of the families that register
// there: its place, its function and the argument count it was registered with.

#include "Files/Code/Function_Registry.h"

struct RegisteredBuiltin {
    int index = -1;  // -1: no built-in has the name
    BuiltinFunction function = nullptr;
    int argumentCount = -2;
};

// The first built-in of that name; with no such built-in, the defaults above.
inline RegisteredBuiltin Function_Registered(const char* name)
{
    RegisteredBuiltin entry;
    entry.index = Function_FindBuiltin(name);
    Function_GetInfo(entry.index, nullptr, &entry.function, &entry.argumentCount);
    return entry;
}
