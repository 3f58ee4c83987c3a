#pragma once
// Values of every kind for operator, comparison and array tests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "Files/Value/Array.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"

inline RValue OfKind(uint32_t kind, int64_t payload = 0)
{
    RValue value;
    value.v64 = payload;
    value.kind = kind;
    return value;
}

inline RValue Int32(int32_t number)
{
    RValue value = OfKind(VALUE_INT32);
    value.v32 = number;
    return value;
}

inline RValue Int64(int64_t number) { return OfKind(VALUE_INT64, number); }
inline RValue Ref(int64_t payload) { return OfKind(VALUE_REF, payload); }
inline RValue Undefined() { return OfKind(VALUE_UNDEFINED); }
inline RValue Pointer(void* pointer) { return OfKind(VALUE_PTR, reinterpret_cast<intptr_t>(pointer)); }

// A bool holding any double, as bools do after arithmetic.
inline RValue BoolHolding(double number)
{
    RValue value(number);
    value.kind = VALUE_BOOL;
    return value;
}

inline RValue Text(const char* text)
{
    RValue value;
    RValue::InitString(&value, text);
    return value;
}

// A string value without a record.
inline RValue MissingText() { return OfKind(VALUE_STRING); }

// An array value holding a new array (count 1).
inline RValue NewArray()
{
    RValue value = OfKind(VALUE_ARRAY);
    value.pRefArray = Array_Create();
    return value;
}

// Kind, then the payload as that kind reads it (strings by text, reals NaN-aware).
inline void ExpectSameValue(const RValue& actual, const RValue& expected)
{
    ASSERT_EQ(actual.Kind(), expected.Kind());
    switch (expected.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        if (std::isnan(expected.val))
            EXPECT_TRUE(std::isnan(actual.val));
        else
            EXPECT_DOUBLE_EQ(actual.val, expected.val);
        break;
    case VALUE_STRING:
        EXPECT_STREQ(RValue::GetText(&actual), RValue::GetText(&expected));
        break;
    case VALUE_INT32:
        EXPECT_EQ(actual.v32, expected.v32);
        break;
    default:
        EXPECT_EQ(actual.v64, expected.v64);
        break;
    }
}
