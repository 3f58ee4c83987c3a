#pragma once
// Helpers shared by the array built-in files.

#include <cstring>

#include "Files/Value/Array.h"

// The value a pointer value (kind 3) points to; any other value itself.
inline RValue* Array_FollowReference(RValue* value)
{
    if (value->Kind() == VALUE_PTR && value->ptr != nullptr)
        return static_cast<RValue*>(value->ptr);
    return value;
}

// Exchanges two elements bit for bit: their references move with them, nothing is counted.
inline void Array_SwapElements(RValue* a, RValue* b)
{
    unsigned char bytes[sizeof(RValue)];
    std::memcpy(bytes, static_cast<void*>(a), sizeof(RValue));
    std::memcpy(static_cast<void*>(a), static_cast<void*>(b), sizeof(RValue));
    std::memcpy(static_cast<void*>(b), bytes, sizeof(RValue));
}

// Argument values handed to a callback as bit copies: no reference is taken, and none is released
// when the block goes away.
template <int Count>
class BorrowedArguments {
public:
    void Set(int index, const RValue& value) { std::memcpy(&m_bytes[index * sizeof(RValue)], &value, sizeof(RValue)); }
    void SetReal(int index, double number) { Set(index, RValue(number)); }
    RValue* Values() { return reinterpret_cast<RValue*>(m_bytes); }

private:
    alignas(RValue) unsigned char m_bytes[Count * sizeof(RValue)];
};
