/*
 * Builds array results in two steps: a fresh array is placed in the result value, then elements
 * are added at its end.
 */
#include "Files/Function/Function_ArrayResult.h"

#include <string>

#include "Files/Base/GC.h"

RefDynamicArrayOfRValue* Array_CreateResult(RValue& result)
{
    // Released before pRefArray is overwritten, because the pointer to the old contents is lost
    // then.
    result.FreeOwned();
    RefDynamicArrayOfRValue* array = Array_Create();
    array->owner = g_CurrentArrayOwner;
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
    GC_WriteBarrier(GC_TopTempRoot(), array);
    return array;
}

void Array_Append(RValue& arrayValue, const RValue& value)
{
    Array_SetElement(&arrayValue, &value, Array_Length(arrayValue.pRefArray));
}

void Array_AppendText(RValue& arrayValue, const char* begin, const char* end)
{
    RValue text;
    RValue::InitString(&text, std::string(begin, end).c_str());
    Array_Append(arrayValue, text);
}
