#pragma once
// The built-in function registry: every built-in scripts may call, registered once at start-up.
//
// An entry's position is its function index (0 .. count - 1). The function index space is shared:
// 100000 + n names script n, 500000 + n extension function n, -1 nothing. The block grows by 500
// entries at a time and entries are never removed one by one. Each entry owns a copy of its name,
// so a name of any length is kept whole and stays at the same address when the block moves.
//
// Filled during start-up, read-only afterwards except for Function_Replace. Main thread only.

#include <cstdint>

#include "Files/Base/ScriptRef.h"

constexpr int FUNCTION_REGISTRY_GROWTH = 500;
constexpr int FUNCTION_INDEX_SCRIPT_BASE = 100000;
constexpr int FUNCTION_INDEX_EXTENSION_BASE = 500000;

// Built-in signature: (result, self, other, argc, contiguous arguments); the result arrives undefined.
using BuiltinFunction = ScriptRefNative;

struct RFunction {
    char* name;  // owned copy, NUL-terminated, compared byte for byte
    BuiltinFunction function;
    int32_t argumentCount;  // -1 for any number
    int32_t reserved;       // always -1
};

// Declares the function of one row of a family's built-in list: (name, argument count, function), with or
// without a trailing flag column.
#define FUNCTION_DECLARE_BUILTIN(name, argumentCount, function, ...)                                                   \
    void function(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// Appends an entry. The flag is accepted for the registration routines' sake and not stored.
void Function_Add(const char* name, BuiltinFunction function, int argumentCount, int flag);
// Scripts first (from the last down), then extension functions, then the registry from entry 0.
// A null or empty name fails; *index is -1 whenever the result is false.
bool Function_Find(const char* name, int* index);
// Built-in registry only, from entry 0: the index of the first entry of that name, or -1.
int Function_FindBuiltin(const char* name);
// Fills the outs (any may be null) for 0 <= index < count; false and untouched otherwise.
bool Function_GetInfo(int index, const char** name, BuiltinFunction* function, int* argumentCount);
// The first entry of that name gets the new function; an unknown name changes nothing.
void Function_Replace(const char* name, BuiltinFunction function);
void Function_FreeAll();

int Function_Count();
int Function_Capacity();
