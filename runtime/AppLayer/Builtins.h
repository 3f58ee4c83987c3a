#pragma once
// The call behind every typed built-in wrapper (AppLayer/BuiltinWrappers.h, generated from the
// registry by tools/builtin-wrappers):
//
//     krl::Value upper = krl::string_upper(name);
//     krl::buffer_poke(page, offset, buffer_u8, 255);
//
// A wrapper's name record joins the program's names, so the loader resolves the built-in's registry
// index once at load, as it does for compiled code. Each call sets the running definition's
// stack-trace line to the line of the call, passes the running definition's self and other, and hands
// back the result as a Value. Arguments are Values; numbers, bools and texts convert to them.
//
// Outside namespace krl, write krl::round(x), not round(x): unqualified, a wrapper that shares its
// name with a C library function (round, floor, abs, sqrt, random) loses to that function for a plain
// C++ number, and the C function would run instead of the built-in.

#include <concepts>
#include <source_location>
#include <utility>

#include "AppLayer/Context.h"
#include "AppLayer/Names.h"
#include "AppLayer/Value.h"
#include "Compiled/BuiltinCall.h"

namespace krl::detail {

// The first argument of a wrapper of any number of arguments. A trailing location cannot follow a
// pack, so the first argument carries it: converted where the call is written, its default location
// is the line of the call. A Value is passed on as it is, with no counted copy; anything else is
// converted into `converted`. Never copied, so `value` never refers into another object.
struct FirstValue {
    FirstValue(const Value& argument, std::source_location location = std::source_location::current())
        : value(argument), where(location)
    {
    }
    template <typename T>
    requires(!std::same_as<T, Value> && std::constructible_from<Value, const T&>)
        FirstValue(const T& argument, std::source_location location = std::source_location::current())
        : converted(argument), value(converted), where(location)
    {
    }
    FirstValue(const FirstValue&) = delete;
    FirstValue& operator=(const FirstValue&) = delete;

    Value converted;  // undefined when the argument is a Value
    const Value& value;
    std::source_location where;
};

// The arguments after it: a Value as it is, anything else converted.
inline const Value& AsValue(const Value& argument) { return argument; }
template <typename T>
requires(!std::same_as<T, Value> && std::constructible_from<Value, const T&>) Value AsValue(const T& argument)
{
    return Value(argument);
}

template <FixedName Name, typename... Arguments>
requires(std::same_as<Arguments, Value>&&...) Value
    CallBuiltin(std::source_location where, const Arguments&... arguments)
{
    SetLine(where.line());
    RValue result;
    ::CallBuiltin(FunctionName<Name>(), CurrentSelf(), CurrentOther(), result, arguments.Raw()...);
    // The built-in has just stored the result field by field, and a load spanning two of those stores
    // waits for them to reach the cache (Adopt moves flags and kind as one word: 5 ns on a 17 ns call).
    // So a plain real, the commonest result, is read field by field; the volatile read keeps the
    // compiler from joining the two tests into one such load.
    const bool plainReal = result.kind == VALUE_REAL && *static_cast<volatile uint32_t*>(&result.flags) == 0;
    return plainReal ? Value(result.val) : Value::Adopt(std::move(result));
}

}  // namespace krl::detail
