#include "Files/Value/ArgArray.h"

#include <new>

#include "Files/Value/String.h"

RValue* g_CurrentArgs = nullptr;
int g_CurrentArgCount = 0;

void ArgArray_Build(ArgArray* array, int argc, int minimumCount, RValue** args)
{
    const int count = argc > minimumCount ? argc : minimumCount;
    array->count = count;
    array->block = nullptr;
    if (count <= 0)
        return;
    array->block = Mem_Alloc(static_cast<size_t>(count) * (sizeof(RValue*) + sizeof(RValue)));
    RValue** pointers = ArgArray_Pointers(array);
    RValue* values = ArgArray_Values(array);
    for (int i = 0; i < count; ++i) {
        RValue* value = new (&values[i]) RValue();
        if (i < argc)
            *value = *args[i];
        else
            value->kind = VALUE_UNDEFINED;
        pointers[i] = value;
    }
}

void ArgArray_Free(ArgArray* array)
{
    RValue* values = ArgArray_Values(array);
    for (int i = 0; i < array->count; ++i) {
        values[i].FreeOwned();
        values[i].v64 = 0;
        values[i].flags = 0;
        values[i].kind = VALUE_UNDEFINED;
    }
    Mem_Free(array->block);
    array->block = nullptr;
    array->count = 0;
}
