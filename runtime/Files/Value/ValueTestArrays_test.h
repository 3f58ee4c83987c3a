/*
 * Makes filled array and string values, so that a test can state its input in one expression.
 */
#pragma once
// Builds array values for tests from a list of element values.

#include <initializer_list>

#include "Files/Value/Array.h"
#include "Files/Value/Value.h"

inline RValue MakeArray(std::initializer_list<RValue> elements)
{
    RValue holder;
    holder.pRefArray = Array_Create();
    holder.kind = VALUE_ARRAY;
    // Growing first provides the slots that the loop then assigns through element pointers.
    Array_Grow(holder.pRefArray, static_cast<int>(elements.size()));
    int index = 0;
    for (const RValue& element : elements)
        *Array_ElementPtr(holder.pRefArray, index++) = element;
    return holder;
}

inline RValue MakeString(const char* text)
{
    RValue value;
    RValue::InitString(&value, text);
    return value;
}
