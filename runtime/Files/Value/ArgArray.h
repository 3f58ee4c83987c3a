#pragma once
// Argument arrays: counted copies of a call's arguments in one block, as the script call and the
// interpreter hand them on. The block holds `count` value pointers followed by `count` values;
// pointer i points at value i.

#include <cstdint>

#include "Files/Value/Value.h"

struct ArgArray {
    int32_t count;
    void* block;
};

// count = max(argc, minimumCount) values: copies of the arguments (references taken), the rest undefined.
void ArgArray_Build(ArgArray* array, int argc, int minimumCount, RValue** args);
// Releases every value (each left undefined) and frees the block.
void ArgArray_Free(ArgArray* array);

inline RValue** ArgArray_Pointers(const ArgArray* array) { return static_cast<RValue**>(array->block); }
inline RValue* ArgArray_Values(const ArgArray* array)
{
    return reinterpret_cast<RValue*>(ArgArray_Pointers(array) + array->count);
}

// The argument array and count of the script call in progress, read by the interpreter and natives.
extern RValue* g_CurrentArgs;
extern int g_CurrentArgCount;
