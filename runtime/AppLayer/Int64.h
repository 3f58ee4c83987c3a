#pragma once
// A 64-bit integer value, the kind the script language's int64() makes: bit work on whole 64-bit
// numbers (hexadecimal texts, bit tests) hands back every bit, which a real would round away.

#include <utility>

#include "AppLayer/Value.h"

namespace krl {

inline Value Int64Value(int64_t number)
{
    RValue raw;
    raw.v64 = number;
    raw.kind = VALUE_INT64;
    return Value::Adopt(std::move(raw));
}

}  // namespace krl
